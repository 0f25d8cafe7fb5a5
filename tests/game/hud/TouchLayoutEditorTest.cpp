#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "content/SceneCatalog.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/TouchLayout.h"
#include "game/hud/TouchLayoutEditor.h"
#include "game/startup/StartupCommands.h"
#include "tests/support/MenuBoot.h"
#include "tests/support/ScreenCentre.h"

namespace {

// The real menu on a 16:9 screen with the touch layout screen open.
struct Editor : gx::test::MenuBoot {
  TouchLayoutEditor* editor = nullptr;
  Editor() : MenuBoot(4096, {1280, 720}) {
    open();
    for (const char* button : {"SettingsButton", "MoreSettingsButton", "TouchLayoutButton"})
      ctx.ok(fmt::format("ui tap {}", button));
    editor = ctx.world().findComponent<TouchLayoutEditor>();
    // Its controls are laid out on the frame after the one that opened it.
    ctx.frames(1);
  }
  glm::vec2 placeOf(const char* name) { return ctx.world().find(name)->get<gx::RectTransform>()->anchoredPosition(); }
  // A finger drags the control's likeness by `by` reference units.
  void drag(const char* name, glm::vec2 by) {
    const auto* r = ctx.world().find(name)->get<gx::RectTransform>();
    const glm::vec2 from = gx::test::screenCentre(*r);
    const glm::vec2 to = from + by * gx::Canvas().scaleFactor(glm::vec2(ctx.rt().device().screen));
    ctx.ok(fmt::format("touch down 4 {} {}", from.x, from.y));
    ctx.ok(fmt::format("touch move 4 {} {}", to.x, to.y));
    ctx.ok("touch up 4");
  }
  const std::string key = TouchLayout::prefsKey(TouchLayout::aspectOf({1280, 720}));
};

TEST(TouchLayoutEditor, ResetPutsEveryControlBackAndLeavingWithoutSavingStoresNothing) {
  Editor e;
  ASSERT_TRUE(e.editor && e.editor->shown());
  const glm::vec2 fire = e.placeOf("Firetouch");
  e.drag("Firetouch", {-1040.f, 140.f});
  EXPECT_NEAR(e.placeOf("Firetouch").x, fire.x - 1040.f, 1.f);
  e.ctx.ok("ui tap TouchLayoutReset");
  EXPECT_EQ(e.placeOf("Firetouch"), fire);
  e.drag("Firetouch", {-1040.f, 140.f});
  e.ctx.ok("ui tap TouchLayoutBack");
  EXPECT_FALSE(e.editor->shown());
  EXPECT_FALSE(e.ctx.rt().prefs().hasKey(e.key));
  // The back key leaves the same way.
  e.ctx.ok("ui tap TouchLayoutButton");
  e.drag("Firetouch", {-1040.f, 140.f});
  e.ctx.ok("key escape");
  EXPECT_FALSE(e.editor->shown());
  EXPECT_FALSE(e.ctx.rt().prefs().hasKey(e.key));
  // Opened again, it shows what is stored: the standard places.
  e.ctx.ok("ui tap TouchLayoutButton");
  EXPECT_EQ(e.placeOf("Firetouch"), fire);
}

TEST(TouchLayoutEditor, TheDrivingSetIsEditedApartAndASizeThatWouldOverlapIsRefused) {
  Editor e;
  e.ctx.ok("ui tap TouchLayoutSet");
  EXPECT_EQ(e.editor->set(), HudControlMap::Set::Driving);
  EXPECT_FALSE(e.ctx.world().find("Firetouch")) << "the on-foot controls are put away";
  e.ctx.ok("ui tap gasPedal");
  // As large as it may be, the accelerator would cover the brake and leave the screen: the
  // slider goes back.
  e.ctx.ok("ui set TouchLayoutSize 1.6");
  EXPECT_FLOAT_EQ(e.ctx.world().find("TouchLayoutSize")->get<gx::Slider>()->value(), 1.f);
  EXPECT_FLOAT_EQ(e.ctx.world().find("gasPedal")->transform().localScale().x, 1.f);
  e.ctx.ok("ui set TouchLayoutSize 0.8");
  EXPECT_FLOAT_EQ(e.ctx.world().find("gasPedal")->transform().localScale().x, 0.8f);
  e.ctx.ok("ui tap TouchLayoutSave");
  std::string problem;
  const auto stored = TouchLayout::load(e.ctx.rt().prefs(), TouchLayout::aspectOf({1280, 720}), problem);
  ASSERT_TRUE(stored) << problem;
  ASSERT_EQ(stored->placements.size(), 1u) << "only what was changed";
  EXPECT_FLOAT_EQ(stored->placements.at("gasPedal").scale, 0.8f);
}

}  // namespace
