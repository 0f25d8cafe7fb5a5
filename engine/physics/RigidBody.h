#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

struct BodyState;

enum class ForceMode {
  Force,           // N, over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

// Makes its object (and the colliders on it and its children) move under physics. Adding one
// at run time makes the object physical; removing it leaves the object where it lies, its
// colliders static.
class RigidBody : public Component {
 public:
  RigidBody();
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  // Radians per second, world axes.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 w);

  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `center`, weaker with distance and nothing beyond `radius`; the
  // upwards modifier lifts the push's origin below the centre so things fly up.
  void addExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool kinematic);
  bool detectCollisions() const { return detectCollisions_; }
  void setDetectCollisions(bool detect);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  bool isSleeping() const;
  void sleep();
  void wakeUp();
  // A body slower than 0.8 m/s and turning slower than this for two seconds falls asleep
  // until something wakes it.
  float sleepSpin() const { return sleepSpin_; }
  void setSleepSpin(float radiansPerSecond);

  // The body's pose after the last step, and between the last two steps for drawing
  // (alpha 0 is the step before, 1 the last one); a body moved by game code since the last
  // step is drawn where it was put.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 interpolatedPosition(float alpha) const;
  glm::quat interpolatedRotation(float alpha) const;

  void onEnable() override;
  void onDisable() override;

  BodyState* state() const { return state_.get(); }

 private:
  friend class PhysicsScene;
  void applySettings();
  bool stepped() const;
  bool interpolated() const;

  float mass_ = 1.f;
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  bool kinematic_ = false;
  bool detectCollisions_ = true;
  bool useGravity_ = true;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  float sleepSpin_ = 1.f;
  std::unique_ptr<BodyState> state_;
};

}  // namespace gx
