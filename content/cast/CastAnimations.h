#pragma once

#include <memory>
#include <string>

#include "content/cast/WeaponModel.h"
#include "engine/anim/RigLayout.h"

namespace gx {

class AnimatorController;

// The controllers of the cast, built once and shared by every copy. Parameter and event
// names are in CastParameters.h.
class CastAnimations {
 public:
  // Pedestrians and officers: locomotion by speed and walk style, postures, dances, the
  // reactions, and the officer's aim and beating. Its clips call the person's behaviour.
  static std::shared_ptr<const AnimatorController> person();
  static std::shared_ptr<const AnimatorController> deer();
  static std::shared_ptr<const AnimatorController> driver();
  // The armchair's seat: the bool "Lean".
  static std::shared_ptr<const AnimatorController> pewChair();
  // The player's bodies, led by "manState": the deer walks, gallops by its speed and leaps;
  // the human's first-person arms (no rig) only carry the state for the sway of the hands.
  static std::shared_ptr<const AnimatorController> playerDeer();
  static std::shared_ptr<const AnimatorController> playerArms();
  // The player's body before the selfie camera: stands, or walks while the float "walk"
  // (the stick pushed forward or back) is off the middle.
  static std::shared_ptr<const AnimatorController> selfieBody();
  // Timing and events of a first-person weapon (no rig).
  static std::shared_ptr<const AnimatorController> weapon(WeaponKind kind);
  // One looping clip of a rig, for figures that carry no behaviour (the showroom).
  static std::shared_ptr<const AnimatorController> pose(RigKind rig, const std::string& clip);
};

}  // namespace gx
