#pragma once

#include "engine/core/Component.h"

// The platform at the foot of the Ferris wheel: while the player stands on it, the ride is
// offered.
class FerrisGate : public gx::Component {
 public:
  bool playerInside = false;

  void onTriggerEnter(gx::Collider& other) override;
  void onTriggerExit(gx::Collider& other) override;
};
