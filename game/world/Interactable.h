#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class AudioClip;
class Object;
}  // namespace gx

// A prop that answers a shot: a music box plays one of its tunes with a burst of notes, a
// switch turns its light on or off.
class Interactable : public gx::Component {
 public:
  std::vector<std::shared_ptr<gx::AudioClip>> voices;
  bool Music = true;
  bool switchLight = false;
  gx::Ref<gx::Object> thingToSwitch;

  void Interact(glm::vec3 point);
};
