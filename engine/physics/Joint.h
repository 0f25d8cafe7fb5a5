#pragma once

#include <limits>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {

class RigidBody;
class PhysicsScene;
struct JointState;

// Ties the RigidBody on its object to another body, or to the world when there is none. The
// link is made at the next physics step once both bodies exist, and dropped when either goes.
// A joint pulled harder than its break force breaks and removes itself.
class Joint : public Component {
 public:
  ~Joint() override;

  RigidBody* connectedBody() const { return connectedBody_.get(); }
  void setConnectedBody(RigidBody* body);
  // In this body's axes.
  glm::vec3 anchor() const { return anchor_; }
  void setAnchor(glm::vec3 anchor);
  // In the connected body's axes (world axes without one). With automatic configuration on,
  // it is worked out when the link is made so that both anchors meet where they stand.
  glm::vec3 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(glm::vec3 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void setAutoConfigureConnectedAnchor(bool on);
  float breakForce() const { return breakForce_; }
  void setBreakForce(float force);

  bool linked() const;

  void onEnable() override;
  void onDisable() override;
  void onCloned(const CloneMap& map) override;

  JointState* state() const { return state_.get(); }

 protected:
  Joint();
  Joint(const Joint& other);
  // Joints that Bullet solves make their constraint here; the spring, solved by us in
  // beforeStep, needs none.
  virtual void link(PhysicsScene&, JointState&) {}
  // Runs before each step while linked.
  virtual void beforeStep(PhysicsScene&, JointState&, float /*step*/) {}
  void relink();

 private:
  friend class PhysicsScene;

  Ref<RigidBody> connectedBody_;
  glm::vec3 anchor_{0.f};
  glm::vec3 connectedAnchor_{0.f};
  bool autoConfigure_ = true;
  float breakForce_ = std::numeric_limits<float>::infinity();
  std::unique_ptr<JointState> state_;
};

}  // namespace gx
