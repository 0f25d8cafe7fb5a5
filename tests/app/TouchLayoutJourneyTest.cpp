#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/TouchLayout.h"
#include "game/hud/TouchLayoutEditor.h"
#include "game/player/TouchControls.h"
#include "game/weapons/Shooter.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/support/AppStart.h"
#include "tests/support/ScreenCentre.h"

namespace {

constexpr glm::ivec2 kPhone{2400, 1080};

// The app on a 2400x1080 phone, booted into the menu.
struct PhoneApp : gx::test::AppStart {
  explicit PhoneApp(const gx::test::TempFolder& data) : AppStart(data, {.seed = 7, .screen = kPhone}) {}
  // The middle of a shown element, in screen pixels.
  glm::vec2 centreOf(const char* name) {
    const gx::Object* o = rt().world().find(name);
    EXPECT_TRUE(o) << name;
    if (!o) return glm::vec2(0.f);
    return gx::test::screenCentre(*o->get<gx::RectTransform>());
  }
  // A finger puts the control down `by` reference units from where it was.
  void drag(const char* name, glm::vec2 by) {
    const glm::vec2 from = centreOf(name);
    const glm::vec2 to = from + by * pixelsPerUnit();
    ok(fmt::format("touch down 5 {} {}", from.x, from.y));
    for (int step = 1; step <= 4; ++step) {
      const glm::vec2 at = from + (to - from) * (static_cast<float>(step) / 4.f);
      ok(fmt::format("touch move 5 {} {}", at.x, at.y));
    }
    ok("touch up 5");
  }
  float pixelsPerUnit() {
    gx::Canvas c;
    return c.scaleFactor(glm::vec2(rt().device().screen));
  }
  glm::vec2 placeOf(const char* name) {
    return rt().world().find(name)->get<gx::RectTransform>()->anchoredPosition();
  }
};

TEST(TouchLayoutJourney, AFireButtonMovedInTheMenuIsWhereItWasPutInTheCityAndFires) {
  gx::test::LogCapture log;
  gx::test::TempFolder data;
  PhoneApp phone(data);
  phone.ok("ui tap SettingsButton");
  phone.ok("ui tap MoreSettingsButton");
  phone.ok("ui tap TouchLayoutButton");
  auto* editor = phone.rt().world().findComponent<TouchLayoutEditor>();
  ASSERT_TRUE(editor && editor->shown());
  // Its controls are laid out on the frame after the one that opened it.
  phone.frames(1);

  const glm::vec2 fireAt = phone.placeOf("Firetouch"), jumpAt = phone.placeOf("JumpButton");
  phone.drag("Firetouch", glm::vec2(-1300.f, 360.f) - fireAt);
  EXPECT_NEAR(phone.placeOf("Firetouch").x, -1300.f, 1.f);
  EXPECT_NEAR(phone.placeOf("Firetouch").y, 360.f, 1.f);
  // Dropped on the fire button's new place, the jump button goes back where it was.
  phone.drag("JumpButton", phone.placeOf("Firetouch") - jumpAt);
  EXPECT_EQ(phone.placeOf("JumpButton"), jumpAt);
  EXPECT_FALSE(phone.rt().world().find("TouchLayoutNotice")->get<gx::Text>()->text.empty());
  // Picked again and made a little larger with the slider.
  phone.ok("ui tap Firetouch");
  phone.ok("ui set TouchLayoutSize 1.2");
  phone.ok("ui tap TouchLayoutSave");
  EXPECT_FALSE(editor->shown());
  EXPECT_TRUE(phone.rt().prefs().hasKey(TouchLayout::prefsKey(TouchLayout::aspectOf(kPhone))));

  phone.ok("ui tap MoreSettingsBack");
  phone.ok("ui tap CloseSettings");
  phone.play();
  ASSERT_EQ(phone.rt().scenes().current(), 2) << gx::test::LogCapture::all();
  phone.ok("ui tap TutorialClose");
  gx::Object* fire = phone.rt().world().find("Firetouch");
  ASSERT_TRUE(fire);
  EXPECT_NEAR(phone.placeOf("Firetouch").x, -1300.f, 1.f);
  EXPECT_NEAR(phone.placeOf("Firetouch").y, 360.f, 1.f);
  EXPECT_FLOAT_EQ(fire->transform().localScale().x, 1.2f);
  EXPECT_EQ(phone.placeOf("JumpButton"), jumpAt);

  // A finger where it was put presses it, and the shooter fires from it; where it stood
  // before, nothing.
  const Shooter* shooter = phone.rt().world().findComponent<Shooter>();
  ASSERT_TRUE(shooter);
  EXPECT_FLOAT_EQ(shooter->timer, Shooter::kIdleTimer);
  const glm::vec2 at = phone.centreOf("Firetouch");
  phone.ok(fmt::format("touch down 3 {} {}", at.x, at.y));
  EXPECT_TRUE(fire->get<TouchControls>()->pressed);
  phone.frames(30);
  EXPECT_LT(shooter->timer, Shooter::kIdleTimer) << "the shot's gap is counting";
  phone.ok("touch up 3");
  EXPECT_FALSE(fire->get<TouchControls>()->pressed);
  const glm::vec2 old = glm::vec2(phone.rt().device().screen.x - 260.f * phone.pixelsPerUnit(), 220.f * phone.pixelsPerUnit());
  phone.ok(fmt::format("touch down 4 {} {}", old.x, old.y));
  EXPECT_FALSE(fire->get<TouchControls>()->pressed);
  phone.ok("touch up 4");
}

}  // namespace
