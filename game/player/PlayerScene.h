#pragma once

#include "engine/core/Slot.h"

namespace gx {
class RigidBody;
}  // namespace gx

class MobileInputGet;

// The scene as the player on foot reaches it: whether he is driving, the car whose door he
// stands at, the waypoint he walked into, and the props he takes and throws, cleaned up
// later. The director is it and plugs itself in, so the player never reaches up to it.
class PlayerScene {
 public:
  static inline gx::Slot<PlayerScene> Instance;

  virtual bool Driving() const = 0;
  // Null when he steps away from the door.
  virtual void SetCarToDrive(MobileInputGet* car) = 0;
  virtual void ActivateMarker(bool on) = 0;
  // A prop taken in hand is no longer waiting to have its body removed.
  virtual void HoldBody(gx::RigidBody& body) = 0;
  // A prop let go of (not a ragdoll's part) loses its body once it lies out of sight.
  virtual void ThrowBody(gx::RigidBody& body) = 0;

 protected:
  ~PlayerScene() = default;
};
