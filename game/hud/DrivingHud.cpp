/*
 * Builds the driving group under the HUD and wires its controls to the one MobileInput that sits
 * on the group. Steering comes in three forms, strip, slider and tilt, all given that same input;
 * DrivingScheme receives references to them and picks one when the group comes up. Pedals, drift,
 * nitrous and look-back report press and release through held, while the jump, view-angle and lock
 * buttons act on a tap. The group and several of its buttons are also stored on UIManager.
 */
#include "game/hud/DrivingHud.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/core/TextTable.h"
#include "game/hud/HoldButton.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/UIManager.h"
#include "game/hud/DrivingKeys.h"
#include "game/vehicles/MobileInput.h"
#include "game/hud/SteerPad.h"
#include "game/hud/DrivingScheme.h"
#include "game/hud/SteerWheel.h"
#include "game/hud/TiltSteer.h"

namespace {

constexpr glm::vec4 kButton{0.15f, 0.18f, 0.22f, 0.7f};
constexpr glm::vec4 kPedal{0.12f, 0.55f, 0.25f, 0.8f};
constexpr glm::vec4 kBrake{0.75f, 0.16f, 0.12f, 0.8f};
constexpr glm::vec4 kNitro{0.15f, 0.45f, 0.9f, 0.85f};
constexpr glm::vec4 kLock{0.05f, 0.05f, 0.08f, 0.92f};
constexpr glm::vec2 kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f}, kCentre{0.5f, 0.5f};

// The tap action stays empty; the control works through HoldButton instead, which calls onHold
// with true on press and false on release, so a callback has to undo on false what it did on true.
gx::Object& held(gx::World& world, const char* name, gx::Object& parent, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size, const std::string& text, glm::vec4 colour, std::function<void(bool)> onHold) {
  gx::Object& b = HudBuilder::button(world, name, parent, anchor, offset, size, text, colour, {});
  b.add<HoldButton>().onHold = std::move(onHold);
  return b;
}

// The slider in the steering strip's place, for players who pick it, and the line that tells
// a player who steers by tilting that the screen has no steering control. The slider takes
// touches over the strip's whole place, so a layout that moves the strip moves it too.
void buildSteerWheel(gx::World& world, gx::Object& car, MobileInput& touch, DrivingScheme& scheme) {
  // Same anchor, offset and size as the SteerPad made in build; the two have to be changed
  // together.
  gx::Object& track = gx::anchoredRect(world, "SteerWheel", car, kBottomLeft, {340.f, 170.f}, {620.f, 250.f});
  // Fully transparent, so it draws nothing, yet it gives the track an image for touches to land
  // on.
  track.add<gx::UiImage>().color = glm::vec4(0.f);
  gx::Object& groove = gx::anchoredRect(world, "SteerGroove", track, kCentre, {0.f, 0.f}, {620.f, 170.f});
  auto& face = groove.add<gx::UiImage>();
  face.color = {0.08f, 0.1f, 0.13f, 0.5f};  // dark, so the knob shows over a zebra crossing too
  // Half the groove's height of 170, which makes its ends half circles; the 170 by 170 knob with
  // the same radius is a full circle.
  face.cornerRadius = 85.f;
  // The groove, its arrows and the knob all let touches through, so a drag that starts on any of
  // them reaches the SteerWheel on the track.
  face.raycastTarget = false;
  for (bool right : {false, true}) {
    auto& t = gx::anchoredRect(world, right ? "WheelRight" : "WheelLeft", groove, {right ? 0.9f : 0.1f, 0.5f}, {0.f, 0.f},
                               {80.f, 120.f})
                  .add<gx::Text>();
    t.text = gx::text(right ? "hud.SteerRight" : "hud.SteerLeft");
    t.fontSize = 60.f;
    t.color = {1.f, 1.f, 1.f, 0.45f};
    t.raycastTarget = false;
  }
  gx::Object& knob = gx::anchoredRect(world, "SteerKnob", groove, kCentre, {0.f, 0.f}, {170.f, 170.f});
  auto& cap = knob.add<gx::UiImage>();
  cap.color = {0.92f, 0.94f, 0.97f, 0.9f};
  cap.cornerRadius = 85.f;
  cap.raycastTarget = false;
  auto& wheel = track.add<SteerWheel>();
  wheel.setter = touch;
  wheel.knob = knob.get<gx::RectTransform>();
  scheme.wheel = wheel;
  // Off until DrivingScheme::onEnable finds the slider picked; otherwise it would lie over the
  // strip.
  track.setActive(false);

  gx::Object& hint = gx::anchoredRect(world, "TiltHint", car, kBottomLeft, {340.f, 120.f}, {620.f, 80.f});
  auto& words = hint.add<gx::Text>();
  words.text = gx::text("hud.TiltHint");
  words.fontSize = 44.f;
  words.color = {1.f, 1.f, 1.f, 0.75f};
  words.raycastTarget = false;
  scheme.tiltHint = hint;
  hint.setActive(false);
}

}  // namespace

void DrivingHud::build(gx::World& world, UIManager& ui, gx::Object& hud) {
  gx::Object& car = HudBuilder::full(world, "CarControls", hud);
  // Switched off before anything is added, so the scheme's references are all set by the time the
  // group first comes up.
  car.setActive(false);
  ui.CarControls = car;
  auto& touch = car.add<MobileInput>();
  car.add<DrivingKeys>().setter = touch;

  gx::Object& pad = gx::anchoredRect(world, "SteerPad", car, kBottomLeft, {340.f, 170.f}, {620.f, 250.f});
  pad.add<gx::UiImage>().color = {1.f, 1.f, 1.f, 0.12f};
  auto& strip = pad.add<SteerPad>();
  strip.setter = touch;
  for (bool right : {false, true}) {
    // Anchored at 0.15 and 0.85 of the strip's 620 units, so the arrows sit 93 and 527 from its
    // left edge.
    gx::Object& arrow = gx::anchoredRect(world, right ? "SteerRight" : "SteerLeft", pad, {right ? 0.85f : 0.15f, 0.5f},
                                         {0.f, 0.f}, {170.f, 170.f});
    auto& face = arrow.add<gx::UiImage>();
    face.color = kButton;
    // The arrows are only pictures: the touch has to reach the SteerPad on the strip beneath them.
    face.raycastTarget = false;
    auto& t = HudBuilder::full(world, "Label", arrow).add<gx::Text>();
    t.text = gx::text(right ? "hud.SteerRight" : "hud.SteerLeft");
    t.fontSize = 110.f;
    t.raycastTarget = false;
  }

  auto& scheme = car.add<DrivingScheme>();
  scheme.setter = touch;
  scheme.pad = strip;
  buildSteerWheel(world, car, touch, scheme);
  auto& tilt = car.add<TiltSteer>();
  tilt.setter = touch;
  scheme.tilt = tilt;

  // The callbacks outlive this call, so they keep a Ref and test it each time; a press after the
  // input is gone does nothing. Those that capture ui by reference need the UIManager to outlive
  // the buttons.
  gx::Ref<MobileInput> m(touch);
  held(world, "gasPedal", car, kBottomRight, {-150.f, 210.f}, {220.f, 320.f}, gx::text("hud.gasPedal"), kPedal,
       [m](bool on) { if (m) m->SetAccel(on ? 1.f : 0.f); });
  held(world, "brakePedal", car, kBottomRight, {-400.f, 150.f}, {210.f, 200.f}, gx::text("hud.brakePedal"), kBrake,
       [m](bool on) { if (m) m->SetBrake(on ? 1.f : 0.f); });
  ui.driftBtn = held(world, "driftBtn", car, kBottomRight, {-400.f, 390.f}, {190.f, 170.f}, gx::text("hud.driftBtn"), kButton,
                     [m](bool on) { if (m) m->SetEbrake(on ? 1.f : 0.f); });
  // Takes exactly the drift button's place and size, so only one of the two should be active at a
  // time; drift is the one that starts out.
  ui.carJumpBtn = HudBuilder::button(world, "carJumpBtn", car, kBottomRight, {-400.f, 390.f}, {190.f, 170.f}, gx::text("hud.carJumpBtn"),
                                     kButton, [&ui] { ui.MakeCarJump(); });
  ui.carJumpBtn->setActive(false);

  gx::Object& nos = held(world, "nosButton", car, kBottomRight, {-150.f, 500.f}, {190.f, 190.f}, gx::text("hud.nosButton"), kNitro,
                         [m](bool on) { if (m) m->SetBoost(on); });
  ui.nosButton = nos;
  touch.jiasu = nos.get<gx::UiImage>();
  // A child of the nitrous button, centred and of the same size: it covers the button while
  // active, and hides and moves along with it.
  gx::Object& lock = HudBuilder::button(world, "jiasuLock", nos, kCentre, {0.f, 0.f}, {190.f, 190.f}, gx::text("hud.jiasuLock"), kLock,
                                        [m] { if (m) m->btn(); });
  // Counts on HudBuilder::button giving the button a child named Label that carries a Text.
  lock.findChild("Label")->get<gx::Text>()->fontSize = 34.f;
  touch.img = lock;

  // Below the mission's bubble, which reaches this low on a long phone.
  ui.backViewCamBtn = held(world, "backViewCamBtn", car, kBottomLeft, {110.f, 430.f}, {150.f, 130.f}, gx::text("hud.backViewCamBtn"),
                           kButton, [&ui](bool on) { ui.LookBack(on); });
  HudBuilder::button(world, "camAngleBtn", car, kBottomLeft, {280.f, 430.f}, {150.f, 130.f}, gx::text("hud.camAngleBtn"), kButton,
                     [&ui] { ui.ChangeCamAngle(); });
}
