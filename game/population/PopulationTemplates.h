#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Image;
class Object;
}  // namespace gx

// The scene's people templates, handed to the population manager when it starts: the scene
// that builds the city makes them, the manager that copies them comes later with the game.
class PopulationTemplates : public gx::Component {
 public:
  gx::Ref<gx::Object> man;
  gx::Ref<gx::Object> popo;
  // The pedestrians' outfits, for the effects manager to hand out.
  std::vector<std::shared_ptr<const gx::Image>> clotheTextures;
};
