#pragma once

#include "engine/core/Component.h"

// The hidden cassette: carried to a TV it switches the TV on, leaves the player's hand and
// is gone, and the find is reported.
class Secret : public gx::Component {
 public:
  void onTriggerEnter(gx::Collider& other) override;
};
