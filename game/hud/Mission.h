#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/world/MissionSteps.h"

namespace gx {
class Text;
}

// The tutorial's chain of steps in the speech bubble on the HUD. Each finished step pays
// 200, shows the reward and puts the next step's text in the bubble; the last text stays.
// Child 0 of the element is the bubble (its child 0 the label), child 1 the reward.
class Mission : public gx::Component, public MissionSteps {
 public:
  static constexpr int kReward = 200;
  // Step 2 ("look around") finishes by itself this long after step 1.
  static constexpr float kWanderSeconds = 10.f;

  int32_t MissionIndex = 0;
  std::vector<std::string> MissionText;

  void onStart() override;

  void MissionButtonClick();
  int32_t CurrentStep() const override { return MissionIndex; }
  void MissionFinish() override;
  // The text of the current step; an index past the last step reads the last text.
  const std::string& currentText() const;
  bool chainDone() const;

  static void defineOperations(gx::Operations<Mission>& ops);

 private:
  gx::Text* bubbleLabel() const;
  void showText();
};
