#pragma once

#include "engine/core/Component.h"

// Takes a dead person's body away once the player cannot see it go, and puts a fresh
// pedestrian into the pool in its place.
class Culler : public gx::Component {
 public:
  static constexpr float kRemoveDistance = 40.f;

  static void defineOperations(gx::Operations<Culler>& ops);
  void CheckNDestroy();
  void DestroyMe();
};
