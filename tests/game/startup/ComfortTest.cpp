/*
 * Follows the comfort settings from the stored keys to the menu page that edits them.
 * Comfort::read turns the preferences into settings to play with, and writes a repaired value back
 * where a stored one is unusable. The first tests call it on a preferences file in a temporary
 * folder. The page test works the real menu with console commands and reads the result through the
 * same function, so it compares what the page stores with what a reader of the settings gets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/SceneCatalog.h"
#include "engine/core/Prefs.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/startup/Comfort.h"
#include "game/startup/ComfortSettings.h"
#include "game/startup/MoreSettings.h"
#include "game/startup/StartupCommands.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/support/MenuBoot.h"

namespace {

TEST(ComfortPrefs, NothingStoredIsTheGameAsItPlays) {
  gx::test::TempFolder dir;
  gx::Prefs prefs(dir.path() / "prefs.json");
  gx::test::LogCapture log;
  const Comfort c = Comfort::read(prefs);
  EXPECT_FLOAT_EQ(c.fov, 60.f);
  EXPECT_TRUE(c.cameraShake);
  EXPECT_TRUE(c.weaponSway);
  EXPECT_FALSE(c.headBob) << "the game's view is steady";
  EXPECT_FLOAT_EQ(c.aimAssist, 0.f);
  EXPECT_FALSE(c.holdToAim);
  EXPECT_FALSE(c.subtitles);
  EXPECT_EQ(log.count("warn"), 0);
  // A missing key is not damage: its default is returned with no warning and no write.
  EXPECT_FALSE(prefs.dirty()) << "reading stores nothing";
}

// A value another build, a hand edit or a damaged write left behind: used as far as it
// goes, logged once, and stored repaired so the next read is quiet.
TEST(ComfortPrefs, DamagedOrOutOfRangeValuesAreRepairedWithOneLine) {
  // One damaged or unusual value: store plants it, used tells whether the settings read back are
  // the right ones, and logged says whether exactly one warning naming the key is due.
  struct Case {
    const char* what;
    const char* key;
    std::function<void(gx::Prefs&)> store;
    std::function<bool(const Comfort&)> used;
    bool logged;
  };
  // Numbers out of range are brought back in: 250 reads as 100, -3 as 60 and an assist of 7 as 1.
  // A whole number is accepted for the field of view, but a switch must be an integer 0 or 1, so
  // 2, 1.0 and a text all read as that switch's default.
  const Case cases[] = {
      {"too wide", "FOV", [](gx::Prefs& p) { p.setFloat("FOV", 250.f); }, [](const Comfort& c) { return c.fov == 100.f; }, true},
      {"too narrow", "FOV", [](gx::Prefs& p) { p.setFloat("FOV", -3.f); }, [](const Comfort& c) { return c.fov == 60.f; }, true},
      {"a text", "FOV", [](gx::Prefs& p) { p.setString("FOV", "wide"); }, [](const Comfort& c) { return c.fov == 60.f; }, true},
      {"a whole number", "FOV", [](gx::Prefs& p) { p.setInt("FOV", 90); }, [](const Comfort& c) { return c.fov == 90.f; }, false},
      {"assist above 1", "AIMASSIST", [](gx::Prefs& p) { p.setFloat("AIMASSIST", 7.f); },
       [](const Comfort& c) { return c.aimAssist == 1.f; }, true},
      {"switch of 2", "SUBTITLES", [](gx::Prefs& p) { p.setInt("SUBTITLES", 2); }, [](const Comfort& c) { return !c.subtitles; }, true},
      {"switch as a float", "HEADBOB", [](gx::Prefs& p) { p.setFloat("HEADBOB", 1.f); }, [](const Comfort& c) { return !c.headBob; }, true},
      {"switch as a text", "AIMHOLD", [](gx::Prefs& p) { p.setString("AIMHOLD", "yes"); }, [](const Comfort& c) { return !c.holdToAim; }, true},
      {"switch off", "CAMSHAKE", [](gx::Prefs& p) { p.setInt("CAMSHAKE", 0); }, [](const Comfort& c) { return !c.cameraShake; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, since a repair is stored and would otherwise carry over to the
    // next one.
    gx::test::TempFolder dir;
    gx::Prefs prefs(dir.path() / "prefs.json");
    c.store(prefs);
    // Capturing starts after the value is planted, so only warnings from reading are counted.
    gx::test::LogCapture log;
    EXPECT_TRUE(c.used(Comfort::read(prefs)));
    EXPECT_EQ(log.count("warn", c.key), c.logged ? 1 : 0) << log.all();
    EXPECT_TRUE(c.used(Comfort::read(prefs))) << "the repaired value is the one stored";
    // Counts every warning and not just those for the key, so a complaint about some other setting
    // fails as well.
    EXPECT_EQ(log.count("warn"), c.logged ? 1 : 0) << "and it is not logged again";
  }
}

// The real menu on a 2400x1080 phone, booted from scene 0.
struct Menu : gx::test::MenuBoot {
  Menu() { open(); }
  ComfortSettings& page() { return *ctx.world().findComponent<ComfortSettings>(); }
};

TEST(ComfortPage, ReachedFromMoreSettingsItStoresEachChoiceAndShowsWhatIsStored) {
  Menu m;
  m.ctx.ok("ui tap SettingsButton");
  m.ctx.ok("ui tap MoreSettingsButton");
  m.ctx.ok("ui tap ComfortButton");
  ASSERT_TRUE(m.page().shown());
  ComfortSettings& page = m.page();
  EXPECT_FLOAT_EQ(page.fovSlider->value(), 60.f) << "the game's own view";
  EXPECT_FLOAT_EQ(page.aimAssistSlider->value(), 0.f);
  EXPECT_TRUE(page.cameraShakeToggle->isOn());
  EXPECT_TRUE(page.weaponSwayToggle->isOn());
  EXPECT_FALSE(page.headBobToggle->isOn());
  EXPECT_FALSE(page.holdToAimToggle->isOn());
  EXPECT_FALSE(page.subtitlesToggle->isOn());

  // Each choice differs from the default checked above, so a control that stored nothing would be
  // caught.
  m.ctx.ok("ui set FovSlider 85");
  // The slider works in percent and the setting in fractions, so 40 is stored as 0.4.
  m.ctx.ok("ui set AimAssistSlider 40");
  m.ctx.ok("ui set CameraShakeToggle off");
  m.ctx.ok("ui set WeaponSwayToggle off");
  m.ctx.ok("ui set HeadBobToggle on");
  m.ctx.ok("ui set HoldToAimToggle on");
  m.ctx.ok("ui set SubtitlesToggle on");
  const Comfort stored = Comfort::read(m.prefs());
  EXPECT_FLOAT_EQ(stored.fov, 85.f);
  EXPECT_NEAR(stored.aimAssist, 0.4f, 1e-6f);
  EXPECT_FALSE(stored.cameraShake);
  EXPECT_FALSE(stored.weaponSway);
  EXPECT_TRUE(stored.headBob);
  EXPECT_TRUE(stored.holdToAim);
  EXPECT_TRUE(stored.subtitles);

  m.ctx.ok("ui tap ComfortBack");
  EXPECT_FALSE(page.shown());
  EXPECT_TRUE(m.ctx.world().findComponent<MoreSettings>()->shown()) << "back to the page it opened from";
  // Damaged meanwhile, the page shows what the game will use when it opens again.
  m.prefs().setFloat("FOV", 400.f);
  m.prefs().setInt("SUBTITLES", 0);
  m.ctx.ok("ui tap ComfortButton");
  // The page was left at 85 with subtitles on. Showing 100 and off proves that it reads the
  // preferences again each time it opens, with 400 brought down to the highest allowed.
  EXPECT_FLOAT_EQ(page.fovSlider->value(), 100.f);
  EXPECT_FALSE(page.subtitlesToggle->isOn());
  m.ctx.ok("ui tap CloseComfort");
  EXPECT_FALSE(page.shown());
}

}  // namespace
