#pragma once

#include "engine/core/Component.h"

// Sits on every car the city places: a car whose vehicle asks to cull itself gets its proxy
// when it starts.
class SelfCulling : public gx::Component {
 public:
  void onStart() override;
};
