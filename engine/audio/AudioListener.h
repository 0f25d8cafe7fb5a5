#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

class AudioSystem;

// The ears, on the active camera's object. When several are on, the last one switched on
// hears.
class AudioListener : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener& other) : Component(other) {}
  ~AudioListener() override;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
  glm::vec3 lastPosition_{0.f};
  bool moved_ = false;
};

}  // namespace gx
