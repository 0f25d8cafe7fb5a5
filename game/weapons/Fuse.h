#pragma once

#include "engine/core/Component.h"

// A thrown grenade's fuse: it blows where the grenade has got to, then the grenade goes.
class Fuse : public gx::Component {
 public:
  float seconds = 2.f;

  void onStart() override;
  void Blow();

  static void defineOperations(gx::Operations<Fuse>& ops);
};
