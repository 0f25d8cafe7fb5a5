#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ManAI;

// The reach of a person's blows: the player stepping in starts the beating, stepping out
// ends it.
class PoliceTrigger : public gx::Component {
 public:
  gx::Ref<ManAI> man;

  void onCreate() override;
  void onTriggerEnter(gx::Collider& other) override;
  void onTriggerExit(gx::Collider& other) override;
};
