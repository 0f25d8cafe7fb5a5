#pragma once

#include <glm/vec4.hpp>
#include <memory>

namespace gx {

class Material;

// One material per colour for the whole run: every renderer of a colour shares it, so a
// crowd in six outfits still draws as one batch per body part.
class CastMaterials {
 public:
  static std::shared_ptr<Material> of(glm::vec4 colour);
  // For meshes whose colours are in their vertices.
  static std::shared_ptr<Material> plain();
};

}  // namespace gx
