#pragma once

#include "engine/core/Component.h"

// A pedestrian. Only what the director asks of one is here yet: whether it takes fright.
class ManAI : public gx::Component {
 public:
  // Exactly 100 means unhurt; several rules test that value.
  int health = 100;
  bool isRunning = false;
  bool scared = false;

  // A pedestrian at full health runs off; the answer is true only when it was already
  // running, so the director counts the ones newly frightened.
  bool GetScared();
};
