#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// The scene's people templates, handed to the population manager when it starts: the scene
// that builds the city makes them, the manager that copies them comes later with the game.
class PopulationTemplates : public gx::Component {
 public:
  gx::Ref<gx::Object> man;
  gx::Ref<gx::Object> popo;
};
