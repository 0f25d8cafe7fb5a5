#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}  // namespace gx

class Look;
class Shooter;

// Draws the view toward a person near the crosshair while the player aims or holds fire,
// by the strength the player chose (0, the game's own way, draws nothing). Only someone in
// the weapon's reach and in plain sight counts; the nearest to the crosshair wins.
class AimAssist : public gx::Component {
 public:
  // How far from the crosshair, in degrees, a person still draws the aim.
  static constexpr float kCone = 10.f;
  // At full strength the view closes this share of the gap per second, as a rate.
  static constexpr float kPull = 8.f;
  // The point aimed at: the chest, as a share of the standing height.
  static constexpr float kChest = 0.65f;
  static constexpr float kStanding = 1.8f;

  float strength = 0.f;
  gx::Ref<Look> look;
  gx::Ref<Shooter> shooter;

  void onStart() override;
  void onFrame() override;

  // The person the aim is drawn to now, if any.
  gx::Object* Target() const;

 private:
  bool engaged() const;
};
