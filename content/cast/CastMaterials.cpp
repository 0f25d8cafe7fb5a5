/*
 * Looks materials up by their exact four colour floats, makes one on the first request and keeps
 * it in a static map for later callers.
 */
#include "content/cast/CastMaterials.h"

#include <array>
#include <map>

#include "engine/render/Material.h"

namespace gx {

std::shared_ptr<Material> CastMaterials::of(glm::vec4 colour) {
  static std::map<std::array<float, 4>, std::shared_ptr<Material>> made;
  auto& slot = made[{colour.r, colour.g, colour.b, colour.a}];
  if (!slot) slot = std::make_shared<Material>(colour);
  return slot;
}

std::shared_ptr<Material> CastMaterials::plain() { return of(glm::vec4(1.f)); }

}  // namespace gx
