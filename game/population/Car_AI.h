#pragma once

#include <map>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class AiFollower;
class Collider;
class Object;
}  // namespace gx

// A traffic car: drives the population manager's route round the block with the car's own
// AI follower, eases off for a few seconds at every route marker it passes, and gives way to
// the player and to people in the road ahead. Once the player takes the wheel it is no
// longer traffic.
class Car_AI : public gx::Component {
 public:
  static constexpr float kSlowSeconds = 4.f;
  static constexpr float kYieldDecel = 4.f;     // m/s² it plans to brake with for someone ahead
  static constexpr float kStopGap = 6.f;  // m from the car's middle to whoever it stops for
  static constexpr float kLaneHalfWidth = 1.8f;  // m either side of its line that it watches

  // Index in the route of where it is heading now.
  int currTarId = -1;
  gx::Ref<gx::AiFollower> follower;

  static void defineOperations(gx::Operations<Car_AI>& ops);
  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onDisable() override;
  void onTriggerEnter(gx::Collider& other) override;
  void onTriggerExit(gx::Collider& other) override;

  void MoveToNextPoint();
  // Undoes one of the halvings that passing a marker put on the speed.
  void ResetSpeed();

  // The speed the route allows now, m/s: the car's own, halved once per marker passed in
  // the last few seconds.
  float routeSpeed() const;
  int slowdowns() const { return slowdowns_; }
  // Whether someone in the road ahead holds the car back right now.
  bool yielding() const { return yielding_; }
  glm::vec3 target() const;

 private:
  // The route marker a collider belongs to, or nullptr.
  static const gx::Object* markerOf(const gx::Collider& c);
  // Metres ahead to the nearest person, player or car in the lane, or a negative number.
  float clearAhead() const;
  bool playerDrivesIt() const;
  // The player has the wheel: no more route, and the follower holds the car where he leaves
  // it.
  void handOver();

  float baseSpeed_ = 0.f;
  int slowdowns_ = 0;
  bool yielding_ = false;
  // How many of the car's colliders are inside each marker: a marker counts once a passage,
  // however many parts of the car touch it.
  std::map<const gx::Object*, int> insideMarkers_;
};
