#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {

class RigidBody;

// The bodies of a humanoid's bones. Alive, they follow the animated bones and touch nothing;
// dead, they fall as one limp body. The first body (the hips) takes the death blow.
class Ragdoll : public Component {
 public:
  static constexpr std::array<std::string_view, 11> kBoneNames{
      "Hips",       "Spine",      "Head",       "UpperArm.L", "LowerArm.L", "UpperArm.R",
      "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};

  // How fast a dead body's bones may still turn and yet fall asleep (radians per second).
  static constexpr float kRestingSpin = 100.f;

  bool isDead() const { return dead_; }
  void setDead(bool dead);
  void addImpulseToFirstBody(glm::vec3 impulse);
  // In bone-name order; bones missing from the rig are left out.
  std::vector<RigidBody*> bodies() const;

  void onCreate() override;
  void onCloned(const CloneMap& map) override;

 private:
  void findBodies();
  void apply();

  std::vector<Ref<RigidBody>> bodies_;
  bool dead_ = false;
};

}  // namespace gx
