#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace gx {

class RigidBody;
struct ColliderState;

// A piece of collision geometry on an object. It moves with the nearest RigidBody on its
// object or a parent; without one it is static. A trigger reports overlaps instead of
// colliding.
class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  glm::vec3 center() const { return center_; }
  void setCenter(glm::vec3 center);

  RigidBody* attachedRigidBody() const;
  const std::string& tag() const;
  int layer() const;

  void onEnable() override;
  void onDisable() override;

  virtual ColliderShape shape() const = 0;
  // The player's capsule is a collider of its own kind: it moves by sweeps, not by a body.
  virtual bool isMotor() const { return false; }

  // Null while the collider is not in a physics world.
  ColliderState* state() const { return state_.get(); }

 protected:
  // Geometry changed at run time: the physics world rebuilds this collider.
  void geometryChanged();

 private:
  friend class PhysicsScene;
  bool isTrigger_ = false;
  glm::vec3 center_{0.f};
  std::unique_ptr<ColliderState> state_;
};

}  // namespace gx
