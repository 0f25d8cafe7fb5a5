#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicles/CameraAngle.h"

namespace gx {
class Camera;
class DrivingAssist;
class Object;
class RigidBody;
class StuntDetector;
class Vehicle;
class VehicleEngine;
}  // namespace gx

// The driving camera rig: behind and above the car in the far view, leaning with the ground
// under it, swinging out in fast turns, backing off with speed and pulled in front of walls;
// at the driver's eyes in the first-person view. Nitrous widens the view and shakes it, a
// drift rolls it.
class CameraControl : public gx::Component {
 public:
  static constexpr float kProbeLength = 1.f;
  static constexpr float kShakePeriod = 0.05f;

  gx::Ref<gx::Object> tr;
  gx::Ref<gx::Camera> cam;
  gx::Ref<gx::Vehicle> vp;
  gx::Ref<gx::Object> target;
  gx::Ref<gx::Object> FPVTarget;
  gx::Ref<gx::RigidBody> targetBody;
  float height = 0.f, distance = 0.f;
  float iniHeight = 2.f, iniDist = 5.5f;
  float xInput = 0.f, yInput = 0.f;
  glm::vec3 lookDir{0.f, 0.f, 1.f};
  float smoothYRot = 0.f;
  gx::Ref<gx::Object> lookObj;
  glm::vec3 forwardLook{0.f, 0.f, 1.f}, upLook{0.f, 1.f, 0.f};
  glm::vec3 targetForward{0.f, 0.f, 1.f}, targetUp{0.f, 1.f, 0.f};
  bool stayFlat = false;
  CameraAngle angle = CameraAngle::Far;
  uint32_t castMask = 1u;
  gx::Ref<gx::VehicleEngine> motor;
  gx::Ref<gx::DrivingAssist> assist;
  gx::Ref<gx::StuntDetector> stunt;
  gx::Ref<gx::Object> camAnchor;
  float tarZRot = 0.f;
  glm::vec3 tarPos{0.f};

  void onStart() override;
  void onPhysicsStep() override;
  void onAfterFrame() override;
  void onDestroy() override;

  void SetTargets(gx::Object& car, gx::Object* firstPersonView);
  void ClearTarget();
  void Initialize();
  void SetInput(float x, float y);
  void SetBumpRotation();

  static void defineOperations(gx::Operations<CameraControl>& ops);

 private:
  void follow(float k);
};
