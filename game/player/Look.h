#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/world/LookSensitivity.h"

// Touch look on the first-person camera: pitch on the camera, yaw on its parent, the body.
// The left third of the screen belongs to the movement stick.
class Look : public gx::Component, public LookSensitivity {
 public:
  static constexpr float kPitchLimit = 70.f;

  float sensitivity = 10.f;
  float pitch = 0.f;
  float yaw = 0.f;
  float iniSensitivity = 10.f;
  float recoil = 0.f;
  float fPitch = 0.f;
  float fYaw = 0.f;

  void onStart() override;
  void onAfterFrame() override;

  void LookAround();
  void SetRecoil(float value) { recoil = value; }
  void ResetSensitivity() override { sensitivity = iniSensitivity; }
  void SetYaw(float value) { yaw = value; }
  // Turns the view at once to a heading and a pitch in degrees, the pitch clamped as dragging
  // clamps it: the body takes the heading, the eyes the pitch, and no easing turns them back.
  void Turn(float toYaw, float toPitch);
  // The same toward a point; false, and nothing turns, when the point is where the eyes are.
  bool TurnToward(glm::vec3 target);

 private:
  void ApplyCamRotation(float dt);
  void ApplyBodyRotation(float dt);
};
