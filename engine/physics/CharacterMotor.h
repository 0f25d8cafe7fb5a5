#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace gx {

class PhysicsScene;

// The upright capsule that walks the player and the people: it slides along walls, climbs
// steps and gentle slopes, falls under the world's gravity, pushes loose props aside and
// sets off trigger volumes. It moves once per physics step, before the world steps.
class CharacterMotor : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  float walkSpeed() const { return walkSpeed_; }
  void setWalkSpeed(float speed) { walkSpeed_ = speed; }
  // Reverses the walk input (a cheat of the game).
  bool inverseDirection() const { return inverse_; }
  void setInverseDirection(bool inverse) { inverse_ = inverse; }
  float stepOffset() const { return stepOffset_; }
  void setStepOffset(float h) { stepOffset_ = h; }
  float slopeLimit() const { return slopeLimit_; }
  void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
  // Take-off speed, m/s; under low gravity the same push carries higher.
  float jumpSpeed() const { return jumpSpeed_; }
  void setJumpSpeed(float speed) { jumpSpeed_ = speed; }
  // Mass up to which things in the way are shoved aside rather than just blocking.
  float pushMassLimit() const { return pushMassLimit_; }
  void setPushMassLimit(float kg) { pushMassLimit_ = kg; }

  // Joystick axes in the object's own frame (x right, y forward), length up to 1.
  void walk(glm::vec2 axes);
  // A direction in world axes (only its level part counts), length up to 1.
  void walkWorld(glm::vec3 direction);
  // Takes off at the next step if standing.
  void jump() { jumpRequested_ = true; }

  bool isGrounded() const { return grounded_; }
  // Seconds since the feet last touched ground; 0 while standing.
  float airTime() const { return airTime_; }
  glm::vec3 velocity() const { return velocity_; }
  // Where to draw the object between the last two steps (see PhysicsWorld::interpolationAlpha).
  glm::vec3 interpolatedPosition(float alpha) const;

  ColliderShape shape() const override;
  bool isMotor() const override { return true; }

  // Called by the physics world once per step.
  void move(PhysicsScene& scene, float step);

 private:
  glm::vec3 desiredVelocity() const;

  float radius_ = 0.5f;
  float height_ = 2.f;
  float walkSpeed_ = 5.f;
  bool inverse_ = false;
  float stepOffset_ = 0.35f;
  float slopeLimit_ = 45.f;
  float jumpSpeed_ = 4.43f;  // a 1 m jump under normal gravity
  float pushMassLimit_ = 150.f;
  glm::vec3 input_{0.f};
  bool inputIsLocal_ = true;
  bool jumpRequested_ = false;
  bool grounded_ = false;
  float airTime_ = 0.f;
  float verticalSpeed_ = 0.f;
  glm::vec3 velocity_{0.f};
  glm::vec3 previousPosition_{0.f};
  glm::vec3 currentPosition_{0.f};
  bool moved_ = false;
};

}  // namespace gx
