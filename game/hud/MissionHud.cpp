/*
 * Builds the mission button with its bubble, reward note and caption, then the two ferris buttons,
 * and leaves the reward and the ferris buttons switched off. Mission finds its parts by child
 * position, so the build order is part of how it works. Mission::onStart later adds the tap that
 * reopens the bubble, while the tap that closes it is set here.
 */
#include "game/hud/MissionHud.h"

#include <string>

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/ElementParts.h"
#include "game/director/GameManager.h"
#include "game/hud/FerrisButtons.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/Mission.h"
#include "game/hud/RewardBubble.h"
#include "game/hud/UIManager.h"
#include "game/world/DisabledMission.h"

namespace {

constexpr glm::vec4 kBadge{0.96f, 0.62f, 0.14f, 0.95f};
constexpr glm::vec4 kBubble{0.98f, 0.97f, 0.92f, 0.95f};
constexpr glm::vec4 kInk{0.12f, 0.12f, 0.16f, 1.f};
constexpr glm::vec4 kDone{0.12f, 0.55f, 0.25f, 0.9f};
constexpr glm::vec4 kGold{1.f, 0.85f, 0.2f, 1.f};
constexpr glm::vec4 kGo{0.12f, 0.55f, 0.25f, 0.85f};

// GameManager is looked up at the press, so the buttons hold no pointer to it; without one the
// press does nothing.
void ride(bool on) {
  if (auto* gm = gx::need<GameManager>()) gm->RideFerrisWheel(on);
}

}  // namespace

gx::Object& MissionHud::build(gx::World& world, UIManager& ui, gx::Object& hud) {
  // Anchors are fractions of the parent, with y running from 0 at the bottom to 1 at the top, so
  // the button's offset of {110, -410} means 110 right and 410 down from the top left corner.
  const glm::vec2 topLeft{0.f, 1.f}, left{0.f, 0.5f}, right{1.f, 0.5f}, bottom{0.5f, 0.f}, bottomRight{1.f, 0.f};
  // A button whose children are the bubble, then the reward, then its own caption.
  gx::Object& mission = gx::anchoredRect(world, "Mission", hud, topLeft, {110.f, -410.f}, {160.f, 90.f});
  gx::uiImage(mission, kBadge, 18.f);
  mission.add<gx::Button>();
  auto& steps = mission.add<Mission>();
  steps.MissionText = gx::textList("mission.MissionText");

  // The bubble grows out of the button's right side; a tap puts it away, the button brings
  // it back.
  gx::Object& bubble = gx::anchoredRect(world, "MissionBubble", mission, right, {420.f, 0.f}, {760.f, 110.f});
  gx::uiImage(bubble, kBubble, 26.f);
  // Made before the tail, because Mission::bubbleLabel takes child 0 of the bubble as the label.
  // The text starts empty and showText fills it.
  gx::Object& text = HudBuilder::full(world, "Label", bubble);
  text.get<gx::RectTransform>()->sizeDelta = {-60.f, 0.f};
  gx::uiLabel(text, "", 44.f, kInk, gx::Text::Align::MiddleLeft);
  gx::Object& tail = gx::anchoredRect(world, "Tail", bubble, left, {0.f, 0.f}, {34.f, 34.f});
  tail.transform().setLocalEulerAngles({0.f, 0.f, 45.f});
  gx::uiImage(tail, kBubble).raycastTarget = false;
  bubble.add<gx::Button>().onClick.push_back([&bubble] { bubble.setActive(false); });

  // Has to be child 1 of the button: MissionFinish switches on whatever stands there.
  gx::Object& reward = gx::anchoredRect(world, "MissionReward", mission, right, {210.f, -115.f}, {340.f, 90.f});
  gx::uiImage(reward, kDone, 20.f).raycastTarget = false;
  // Takes the amount from the constant MissionFinish pays, so note and payment agree.
  gx::uiLabel(HudBuilder::full(world, "Label", reward),
        gx::text("mission.RewardTitle") + "  " + gx::formatText("mission.Reward", Mission::kReward), 42.f, kGold,
        gx::Text::Align::MiddleCenter);
  reward.add<RewardBubble>();
  // Switching it on in MissionFinish runs RewardBubble::onEnable, which hides it again after 2.5
  // seconds.
  reward.setActive(false);
  gx::uiLabel(HudBuilder::full(world, "Label", mission), gx::text("mission.Button"), 40.f, glm::vec4(1.f),
        gx::Text::Align::MiddleCenter);

  // The game-over screen is not covered by the tutorial.
  if (ui.GameOverUIObj) gx::anchoredRect(world, "HideMission", *ui.GameOverUIObj, topLeft, {0.f, 0.f}, {1.f, 1.f})
      .add<DisabledMission>()
      .Mission = mission;

  auto& ferris = hud.add<FerrisButtons>();
  // Above the car's button, left of the context buttons: at the platform a car door may be
  // near too.
  ferris.rideBtn = HudBuilder::button(world, "ferrisRideBtn", hud, bottomRight, {-760.f, 430.f}, {220.f, 110.f},
                                      gx::text("mission.FerrisRide"), kGo, [] { ride(true); });
  ferris.leaveBtn = HudBuilder::button(world, "ferrisLeaveBtn", hud, bottom, {0.f, 140.f}, {340.f, 120.f},
                                       gx::text("mission.FerrisLeave"), kGo, [] { ride(false); });
  ferris.rideBtn->setActive(false);
  ferris.leaveBtn->setActive(false);
  return mission;
}
