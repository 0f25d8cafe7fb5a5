/*
 * Checks where the HUD's touch controls may be moved and how a stored arrangement reaches the
 * screen. A TouchLayout holds a screen shape and the placements that differ from the standard;
 * HudControlMap finds the objects behind each name, checks a layout against a canvas size and
 * applies it. Stored layouts go another way: they sit in the preferences under a key for their
 * shape, the screen size changes, and a frame later the HUD shows that layout or the standard one.
 * Positions are in canvas reference units, not pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HudControlMap.h"
#include "game/hud/TouchLayout.h"
#include "game/hud/TouchLayoutUser.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// The shapes have separate keys in the preferences. 2400 by 1080 gives an aspect of 222, the
// number written in the JSON cases below.
constexpr glm::ivec2 kWide{1280, 720}, kPhone{2400, 1080};

glm::vec2 canvasOf(glm::ivec2 screen) {
  gx::Canvas c;
  return glm::vec2(screen) / c.scaleFactor(glm::vec2(screen));
}

// Names a single control; those left out keep their standard places, and a scale of 1 is the
// standard size.
TouchLayout moved(glm::ivec2 screen, const std::string& name, glm::vec2 position, float scale = 1.f) {
  TouchLayout l{TouchLayout::aspectOf(screen), {}};
  l.placements[name] = {position, scale};
  return l;
}

glm::vec2 placeOf(OnFootFixture& f, const char* name) {
  return f.world().findAny(name)->get<gx::RectTransform>()->anchoredPosition();
}

std::vector<std::string> layoutLines() {
  std::vector<std::string> out;
  for (const std::string& l : gx::Log::recent())
    if (l.find("touch layout") != std::string::npos) out.push_back(l);
  return out;
}

TEST(TouchLayout, EveryOnFootAndDrivingControlIsMovableAndTheStandardLayoutFitsBothScreens) {
  OnFootFixture f;
  const HudControlMap map(f.ui().object());
  const std::pair<const char*, HudControlMap::Set> expected[] = {
      {"Joystick", HudControlMap::Set::OnFoot},   {"Firetouch", HudControlMap::Set::OnFoot},
      {"JumpButton", HudControlMap::Set::OnFoot}, {"AimButton", HudControlMap::Set::OnFoot},
      {"SlowMoBTN", HudControlMap::Set::OnFoot},  {"WeaponPrev", HudControlMap::Set::OnFoot},
      {"WeaponNext", HudControlMap::Set::OnFoot}, {"grabBtn", HudControlMap::Set::OnFoot},
      {"SteerPad", HudControlMap::Set::Driving},  {"gasPedal", HudControlMap::Set::Driving},
      {"brakePedal", HudControlMap::Set::Driving}, {"driftBtn", HudControlMap::Set::Driving},
      {"nosButton", HudControlMap::Set::Driving}, {"camAngleBtn", HudControlMap::Set::Driving},
  };
  for (const auto& [name, set] : expected) {
    const HudControlMap::Control* c = map.find(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->set, set) << name;
  }
  // The bike's jump stands in the handbrake's place, the door's button in the grab button's.
  EXPECT_EQ(map.find("driftBtn")->objects.size(), 2u);
  EXPECT_EQ(map.find("grabBtn")->objects.size(), 2u);
  // A layout without placements is the standard one, and an empty answer from check() means that
  // it is accepted.
  for (glm::ivec2 screen : {kWide, kPhone})
    EXPECT_EQ(map.check(TouchLayout{TouchLayout::aspectOf(screen), {}}, canvasOf(screen)), "") << screen.x;
  // The steering slider stands in the strip's place, so a layout that moves one moves both.
  ASSERT_EQ(map.find("SteerPad")->objects.size(), 2u);
  map.apply(moved(kWide, "SteerPad", {420.f, 260.f}));
  EXPECT_EQ(placeOf(f, "SteerPad"), glm::vec2(420.f, 260.f));
  EXPECT_EQ(placeOf(f, "SteerWheel"), glm::vec2(420.f, 260.f));
}

TEST(TouchLayout, APlaceOverAnotherControlOrAFixedElementOrOffTheScreenIsRefused) {
  OnFootFixture f;
  const HudControlMap map(f.ui().object());
  struct Case {
    TouchLayout layout;
    const char* why;
  };
  const glm::vec2 wide = canvasOf(kWide);
  // The reason for a refusal is compared in full, so the order of the two names counts. Negative x
  // reaches left from the right edge, which is why Firetouch at 60 leaves the screen while -1300
  // can fit.
  const Case cases[] = {
      {moved(kWide, "Firetouch", {-520.f, 115.f}), "JumpButton would lie over Firetouch"},
      // The car door's button is kept clear of while it is hidden too.
      {moved(kWide, "Firetouch", {-760.f, 300.f}), "Firetouch would lie over driveButton"},
      {moved(kWide, "Firetouch", {-1300.f, 360.f}, 1.6f), "Firetouch would lie over ferrisLeaveBtn"},
      {moved(kWide, "Firetouch", {60.f, 220.f}), "Firetouch would leave the screen"},
      {moved(kWide, "gasPedal", {-180.f, wide.y - 180.f}), "gasPedal would lie over MiniMapFrame"},
      {moved(kWide, "Crosshair", {0.f, 0.f}), "the HUD has no control \"Crosshair\""},
  };
  for (const Case& c : cases) EXPECT_EQ(map.check(c.layout, wide), c.why);
  // The same place was refused above at scale 1.6, so the size counts in the check as well as the
  // position.
  EXPECT_EQ(map.check(moved(kWide, "Firetouch", {-1300.f, 360.f}, 1.2f), wide), "");
}

TEST(TouchLayout, TheHudUsesTheLayoutStoredForItsScreenShapeAndOnlyThat) {
  OnFootFixture f;
  // Each layout moves a control that the other leaves alone, so a mix-up between the shapes would
  // show.
  moved(kPhone, "Firetouch", {-1300.f, 360.f}, 1.2f).store(f.rt().prefs());
  moved(kWide, "gasPedal", {-1100.f, 450.f}).store(f.rt().prefs());
  const glm::vec2 standardFire = placeOf(f, "Firetouch"), standardGas = placeOf(f, "gasPedal");
  // Returning to the phone shape at the end shows the change working both ways: what one layout
  // moved goes back to standard under the other.
  for (glm::ivec2 screen : {kPhone, kWide, kPhone}) {
    f.rt().device().screen = screen;
    f.ctx.frames(1);
    const bool phone = screen == kPhone;
    EXPECT_EQ(placeOf(f, "Firetouch"), phone ? glm::vec2(-1300.f, 360.f) : standardFire);
    EXPECT_FLOAT_EQ(f.world().findAny("Firetouch")->transform().localScale().x, phone ? 1.2f : 1.f);
    EXPECT_EQ(placeOf(f, "gasPedal"), phone ? standardGas : glm::vec2(-1100.f, 450.f));
  }
  EXPECT_TRUE(layoutLines().empty());
}

TEST(TouchLayout, ADamagedOrForeignStoredLayoutIsRefusedWithOneLineAndTheStandardOneIsUsed) {
  struct Case {
    const char* what;
    std::string stored;
  };
  const int phone = TouchLayout::aspectOf(kPhone);
  // The cases run from unreadable text to well-formed layouts with a bad place. The second is
  // readable but made for the wide shape, and is stored under the phone's key.
  const Case cases[] = {
      {"not JSON", "{\"aspect\": 222, \"controls\": {"},
      {"another shape", moved(kWide, "Firetouch", {-1300.f, 360.f}).toJson()},
      {"not a number", R"({"aspect":222,"controls":{"Firetouch":{"x":"far","y":300,"scale":1}}})"},
      {"too large", R"({"aspect":222,"controls":{"Firetouch":{"x":-1300,"y":360,"scale":9}}})"},
      {"off the screen", moved(kPhone, "Firetouch", {4000.f, 300.f}).toJson()},
      {"over the jump", moved(kPhone, "Firetouch", {-480.f, 130.f}).toJson()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnFootFixture f;
    const glm::vec2 standard = placeOf(f, "Firetouch");
    // Written as raw text, and before the screen changes shape, so it is there when the HUD looks
    // for it.
    f.rt().prefs().setString(TouchLayout::prefsKey(phone), c.stored);
    gx::Log::clearRecent();
    f.rt().device().screen = kPhone;
    // Three frames and still one line: the refusal is not reported anew on each frame.
    f.ctx.frames(3);
    EXPECT_EQ(placeOf(f, "Firetouch"), standard);
    EXPECT_EQ(layoutLines().size(), 1u);
    EXPECT_EQ(f.rt().prefs().getString(TouchLayout::prefsKey(phone)), c.stored) << "kept as it was, nothing lost";
  }
}

}  // namespace
