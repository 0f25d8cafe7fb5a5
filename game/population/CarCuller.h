#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// Stands in for a car that may be switched off: it follows the car, and being only a box
// that is never drawn it can still tell whether a camera would see the car. The car is on
// while it is near and seen, and off when it is far or out of sight, so the city's parked
// cars cost nothing until the player walks up to them.
class CarCuller : public gx::Component {
 public:
  static constexpr float kCartKeepDistance = 25.f;
  static constexpr int kCartGarageId = 36;
  static constexpr float kFollowPeriod = 0.1f;

  gx::Ref<gx::Object> car;
  // A small cart stays on while the player is close, even unseen: it is easily lost in a
  // view that only just leaves it.
  bool IsCart = false;
  bool InView = false;

  // The car's own proxy, copied from the director's template and named after the car;
  // nullptr (and a log line) when the scene has no template.
  static CarCuller* ForCar(gx::Object& car);

  static void defineOperations(gx::Operations<CarCuller>& ops);
  void onStart() override;
  void onBecameVisible() override;
  void onBecameInvisible() override;

  void SetPos();
  void CheckDistance();
  // Metres from the proxy to the player; a very large number without one.
  float distance() const;

 private:
  bool isPlayersCar() const;
  void switchCar(bool on);
};
