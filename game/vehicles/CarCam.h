#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// A pointer-driven look round a car: the pivot it sits on turns with the pointer's
// movement, and the camera, the pivot's first child, is pulled in front of whatever blocks
// the view from the pivot.
class CarCam : public gx::Component {
 public:
  static constexpr float kPitchUp = 30.f;
  static constexpr float kPitchDown = 50.f;
  static constexpr uint32_t kBlockers = 9;  // layers 0 and 3
  // Pixels of finger or mouse travel that count as one unit of pointer movement.
  static constexpr float kPixelsPerUnit = 20.f;

  gx::Ref<gx::Object> cam;
  glm::vec3 camStartPos{0.f};
  glm::vec3 camTarPos{0.f};
  bool viewBlocked = false;
  glm::vec2 mouseLook{0.f};
  glm::vec2 smoothV{0.f};
  float sensitivity = 5.f;
  float smoothing = 2.f;

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

  // One frame of pointer movement `m` (units), over `dt` seconds.
  void look(glm::vec2 m, float dt);
};
