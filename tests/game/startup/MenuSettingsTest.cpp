/*
 * Runs the real menu and checks that each setting reaches the places that depend on it: the stored
 * preferences, the device, ProgressManager and the controls on screen. A Menu takes a memory size
 * and a display, and its open() boots to the menu, so values that the start should find must be
 * stored before that call. After it, the tests press controls by name through the console and read
 * back preferences, console state or the recorded host calls. The last test leaves the menu out
 * and checks how a camera takes up the chosen quality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "content/SceneCatalog.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/startup/DrivingSettings.h"
#include "game/startup/Loader.h"
#include "game/startup/MenuUI.h"
#include "game/startup/MoreSettings.h"
#include "game/startup/ProgressManager.h"
#include "game/startup/QualityCulling.h"
#include "game/startup/StartupCommands.h"
#include "tests/support/MenuBoot.h"

namespace {

// The real menu, its state and what it asked of the host.
struct Menu : gx::test::MenuBoot {
  using MenuBoot::MenuBoot;
  // Returns a copy taken at the moment of the call, so ask again after each tap instead of keeping
  // the result.
  nlohmann::json state(const std::string& key) { return ctx.rt().console().state()[key]; }
  // Gives the method names in call order without their arguments. Comparing the whole list
  // therefore also catches an extra call or a changed order.
  std::vector<std::string> hostMethods() {
    std::vector<std::string> out;
    for (const auto& c : ctx.host().calls()) out.push_back(c.method);
    return out;
  }
};

}  // namespace

TEST(MenuSettings, AFirstStartPicksTheDevicesDefaultsAndStoresThem) {
  // One device and what a first start should make of it: memory decides the quality and the
  // shadows, the display decides the full screen size.
  struct Case {
    int memoryMb;
    glm::ivec2 display;
    int quality;
    float selecterX;
    bool shadows;
    glm::ivec2 fullScreen;
  } cases[] = {
      {2048, {2560, 1440}, 1, -187.f, false, {1440, 810}},
      {3000, {2400, 1080}, 2, 12.f, false, {1800, 810}},
      {8000, {1920, 1080}, 3, 208.f, false, {1440, 810}},
      {64000, {3200, 1440}, 3, 208.f, true, {1800, 810}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memoryMb);
    Menu m(c.memoryMb, c.display);
    MenuUI& ui = m.open();
    // The fallback of -1 is a value no default takes, so a setting that was applied but not stored
    // fails here.
    EXPECT_EQ(m.prefs().getInt("QT", -1), c.quality);
    EXPECT_EQ(m.prefs().getInt("RES", -1), 2);
    EXPECT_FLOAT_EQ(m.prefs().getFloat("SNS", -1.f), 12.5f);
    EXPECT_EQ(m.prefs().getInt("SHD", -1), c.shadows ? 1 : 0);
    const gx::Device& d = m.ctx.rt().device();
    // The menu's qualities 1 to 3 are the device's levels 6 to 8.
    EXPECT_EQ(d.qualityLevel, c.quality + 5);
    EXPECT_EQ(d.shadows, c.shadows);
    EXPECT_EQ(d.fullScreenResolution, c.fullScreen);
    EXPECT_FLOAT_EQ(ui.qualitySelecter->transform().localPosition().x, c.selecterX);
    // The choices must also arrive in ProgressManager, which lives on into the next scenes.
    const ProgressManager& pm = *ProgressManager::Instance;
    EXPECT_EQ(pm.qualityLevel, c.quality);
    EXPECT_FLOAT_EQ(pm.sensitivity, 12.5f);
    EXPECT_EQ(pm.shadowStatus, c.shadows);
    EXPECT_FALSE(pm.ShowFps);
    EXPECT_FALSE(pm.SMKs);
    EXPECT_EQ(ui.shadowTGL->isOn(), c.shadows);
    EXPECT_FLOAT_EQ(ui.senSlider->value(), 12.5f);
    EXPECT_FLOAT_EQ(ui.ResSlider->value(), 2.f);
    EXPECT_FALSE(Loader::Instance->IsLoading);
  }
}

TEST(MenuSettings, ResolutionStepsScaleTheDisplayItselfKeepingItsShape) {
  // A display size, a resolution step and the size expected from them. The expected sizes fit a
  // height first brought down to 1080 at most, then taken at a half, three quarters or the whole
  // for steps 1, 2 and 3. So 2560x1440 at step 2 becomes 1920x1080 and then 1440x810, while
  // 1280x720 at step 1 is simply halved to 640x360. Step 0 gives the same size as step 3.
  struct Case {
    glm::vec2 native;
    int step;
    glm::ivec2 size;
  } cases[] = {
      {{2560, 1440}, 2, {1440, 810}}, {{2560, 1440}, 1, {960, 540}}, {{2560, 1440}, 3, {1920, 1080}},
      {{2560, 1440}, 0, {1920, 1080}}, {{2400, 1080}, 2, {1800, 810}}, {{1280, 720}, 1, {640, 360}},
      {{3200, 1440}, 3, {2400, 1080}},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuUI::resolutionFor(c.native, c.step), c.size) << c.native.x << " " << c.step;
}

TEST(MenuSettings, DamagedStoredValuesReadAsSoundOnesAndAreLogged) {
  {
    Menu m(2048);
    // Stored before open(), because the menu reads its preferences while starting. The two values
    // are repaired differently: an unknown quality is replaced by the default for 2048 MB, which
    // is 1, while a sensitivity of -4 is raised to the lowest allowed, 1, and not reset to 12.5.
    m.prefs().setInt("QT", 7);
    m.prefs().setFloat("SNS", -4.f);
    m.open();
    EXPECT_EQ(m.prefs().getInt("QT"), 1) << "the memory's default";
    EXPECT_EQ(m.ctx.rt().device().qualityLevel, 6);
    EXPECT_FLOAT_EQ(ProgressManager::Instance->sensitivity, 1.f) << "the slider's lowest";
    EXPECT_EQ(m.ctx.log().count("warn", "stored quality 7"), 1);
  }
  {
    // A display that says nothing of its size leaves the screen alone, and says so.
    Menu m(4096, {0, 0});
    // A size put there beforehand, so that finding it unchanged proves the menu did not write one.
    // A width and height of 0 give no shape to scale, yet the step itself is still stored as 2.
    m.ctx.rt().device().fullScreenResolution = {1280, 720};
    m.open();
    EXPECT_EQ(m.ctx.rt().device().fullScreenResolution, glm::ivec2(1280, 720));
    EXPECT_EQ(m.prefs().getInt("RES"), 2);
    EXPECT_GE(m.ctx.log().count("warn", "resolution"), 1);
  }
}

TEST(MenuSettings, EachControlStoresAndAppliesItsSetting) {
  // With 3000 MB the menu starts at quality 2, resolution step 2, sensitivity 12.5 and no shadows.
  // Each command below moves away from its starting value, so a control that did nothing would
  // show.
  Menu first(3000);
  first.open();
  first.ctx.ok("ui tap SettingsButton");
  EXPECT_EQ(first.state("menu")["settingsShown"], true);
  EXPECT_EQ(first.hostMethods(), std::vector<std::string>{"ChaPing"}) << "the settings open with an advert";
  first.ctx.ok("ui tap QualityHigh");
  first.ctx.ok("ui set FpsToggle on");
  first.ctx.ok("ui set SlowMoToggle on");
  first.ctx.ok("ui set ShadowsToggle on");
  first.ctx.ok("ui set senSlider 20");
  first.ctx.ok("ui set ResSlider 1");
  EXPECT_EQ(first.prefs().getInt("QT"), 3);
  EXPECT_EQ(first.prefs().getInt("FPS"), 1);
  EXPECT_EQ(first.prefs().getInt("SMK"), 1);
  EXPECT_EQ(first.prefs().getInt("SHD"), 1);
  EXPECT_EQ(first.prefs().getInt("RES"), 1);
  EXPECT_FLOAT_EQ(first.prefs().getFloat("SNS"), 20.f);
  // Step 1 halves the 2400x1080 display.
  EXPECT_EQ(first.ctx.rt().device().fullScreenResolution, glm::ivec2(1200, 540));
  first.ctx.ok("ui tap CloseSettings");
  EXPECT_EQ(first.state("menu")["settingsShown"], false);
}

TEST(MenuSettings, TheMoreSettingsPageStoresItsSwitchesAndShowsWhatIsStored) {
  Menu m;
  m.open();
  m.ctx.ok("ui tap SettingsButton");
  m.ctx.ok("ui tap MoreSettingsButton");
  EXPECT_EQ(m.prefs().getInt("AUTOSAVE"), 0) << "off unless asked for: saves happen at save points";
  EXPECT_EQ(m.prefs().getInt("ADLIM"), 0);
  m.ctx.ok("ui set AutoSaveToggle on");
  m.ctx.ok("ui set FewerAdsToggle on");
  EXPECT_EQ(m.prefs().getInt("AUTOSAVE"), 1);
  EXPECT_EQ(m.prefs().getInt("ADLIM"), 1);
  m.ctx.ok("ui tap MoreSettingsBack");
  EXPECT_EQ(m.state("menu")["settingsShown"], true) << "back to the settings it opened from";
  // Stored by something else meanwhile, the page shows the stored value when it opens again.
  m.prefs().setInt("AUTOSAVE", 0);
  m.ctx.ok("ui tap MoreSettingsButton");
  m.ctx.ok("ui set FewerAdsToggle off");
  EXPECT_EQ(m.prefs().getInt("ADLIM"), 0);
  // The result is kept for the failure message only. The stored 0 should already have switched the
  // toggle off when the page opened, so what counts is the value and the toggle afterwards.
  gx::CommandResult again = m.ctx.console("ui set AutoSaveToggle off");
  EXPECT_EQ(m.prefs().getInt("AUTOSAVE"), 0) << again.output;
  EXPECT_FALSE(m.ctx.world().findComponent<MoreSettings>()->autoSaveToggle->isOn());
}

TEST(MenuSettings, TheDrivingPageStoresTheSteeringAndASensitivityForEachScheme) {
  Menu m;
  m.open();
  m.ctx.ok("ui tap SettingsButton");
  m.ctx.ok("ui tap MoreSettingsButton");
  m.ctx.ok("ui tap DrivingSettingsButton");
  const DrivingSettings& page = *m.ctx.world().findComponent<DrivingSettings>();
  ASSERT_TRUE(page.shown());
  // Gives the index of the one scheme button in the picked colour, or -1 if none or several have
  // it. A highlight left behind on the previous button therefore fails the test too.
  auto lit = [&] {
    int n = 0, which = -1;
    for (size_t i = 0; i < page.schemeButtons.size(); ++i)
      if (page.schemeButtons[i]->color == page.pickedColor) ++n, which = static_cast<int>(i);
    return n == 1 ? which : -1;
  };
  EXPECT_EQ(lit(), 0) << "a new player steers with the buttons";
  EXPECT_FLOAT_EQ(page.sensitivitySlider->value(), 1.f);
  // Asks for the key itself, since reading the value with a default could not tell a stored 0 from
  // nothing stored.
  EXPECT_FALSE(m.prefs().hasKey("DRVSCHEME")) << "nothing stored until the player picks";

  m.ctx.ok("ui tap SchemeWheel");
  m.ctx.ok("ui set DriveSensitivity 1.6");
  EXPECT_EQ(lit(), 1);
  EXPECT_EQ(page.schemeHint->text, gx::text("menu.driving.WheelHint"));
  EXPECT_EQ(m.prefs().getInt("DRVSCHEME"), 1);
  EXPECT_FLOAT_EQ(m.prefs().getFloat("DRVSENS1"), 1.6f);
  // The number at the end of the key is the scheme's index: the wheel keeps 1.6 in DRVSENS1 and
  // the tilt 0.5 in DRVSENS2. Changing scheme must load that scheme's value into the shared slider
  // without writing the old one under the new key.
  m.ctx.ok("ui tap SchemeTilt");
  EXPECT_FLOAT_EQ(page.sensitivitySlider->value(), 1.f) << "the tilt has a sensitivity of its own";
  m.ctx.ok("ui set DriveSensitivity 0.5");
  m.ctx.ok("ui tap SchemeWheel");
  EXPECT_FLOAT_EQ(page.sensitivitySlider->value(), 1.6f);
  EXPECT_FLOAT_EQ(m.prefs().getFloat("DRVSENS2"), 0.5f);
  EXPECT_FALSE(m.prefs().hasKey("DRVSENS0")) << "the buttons keep the game's own pace";

  m.ctx.ok("ui tap DrivingSettingsBack");
  EXPECT_FALSE(page.shown());
  EXPECT_TRUE(m.ctx.world().findComponent<MoreSettings>()->shown()) << "back to the page it opened from";
}

TEST(MenuSettings, ADamagedDrivingSettingReadsAsTheDefaultAndIsLoggedOnce) {
  // A damaged value and a piece of the warning it should cause. The sensitivity cases use DRVSENS0
  // because with no scheme stored the page opens on the buttons, scheme 0, and shows their value.
  struct Case {
    const char* what;
    void (*store)(gx::Prefs&);
    const char* logged;
  } cases[] = {
      {"no such scheme", [](gx::Prefs& p) { p.setInt("DRVSCHEME", 7); }, "no scheme"},
      {"a scheme below the first", [](gx::Prefs& p) { p.setInt("DRVSCHEME", -1); }, "no scheme"},
      {"a scheme stored as text", [](gx::Prefs& p) { p.setString("DRVSCHEME", "wheel"); }, "no scheme"},
      {"a sensitivity out of range", [](gx::Prefs& p) { p.setFloat("DRVSENS0", 9.f); }, "buttons sensitivity"},
      {"a sensitivity stored as text", [](gx::Prefs& p) { p.setString("DRVSENS0", "fast"); }, "buttons sensitivity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menu m;
    c.store(m.prefs());
    m.open();
    m.ctx.ok("ui tap SettingsButton");
    m.ctx.ok("ui tap MoreSettingsButton");
    m.ctx.ok("ui tap DrivingSettingsButton");
    const DrivingSettings& page = *m.ctx.world().findComponent<DrivingSettings>();
    // Every case ends in the same place, whichever key was damaged: the buttons picked and a
    // sensitivity of 1.
    EXPECT_EQ(page.schemeButtons[0]->color, page.pickedColor);
    EXPECT_FLOAT_EQ(page.sensitivitySlider->value(), 1.f);
    EXPECT_EQ(m.ctx.log().count("warn", "driving controls", c.logged), 1);
    // The default is stored over it, so the next look finds a sound value and says nothing.
    m.ctx.ok("ui tap DrivingSettingsBack");
    m.ctx.ok("ui tap DrivingSettingsButton");
    // Counts all warnings about the driving controls since the start, so a second one on reopening
    // would make it 2.
    EXPECT_EQ(m.ctx.log().count("warn", "driving controls"), 1);
  }
}

TEST(MenuSettings, TheDeerButtonUnlocksFirstAndTheSkinFollowsOnlyTheLoadTaken) {
  Menu m;
  MenuUI& ui = m.open();
  EXPECT_EQ(m.state("menu")["deerLabel"], "locked");
  m.ctx.ok("ui tap DeerButton");
  EXPECT_EQ(m.state("menu")["deerLabel"], "unlocked");
  EXPECT_FALSE(Loader::Instance->IsLoading) << "the first press only unlocks";
  EXPECT_EQ(m.prefs().getInt("DeerLevelLock"), 1);
  // The second press starts the load and stores skin 2 with it. The loader then waits before
  // changing scene, which keeps the menu and its reference usable for the steps below.
  m.ctx.ok("ui tap DeerButton");
  EXPECT_TRUE(Loader::Instance->IsLoading);
  EXPECT_EQ(m.prefs().getInt("SkinState"), 2);
  // Play within the loader's two seconds: dropped, and so is its skin.
  ui.OpenCharSelectionMenu();
  // The character screen opens even so, but a load already under way turns the new request down.
  // Storing a skin for it would leave the deer's scene loading with the wrong one.
  EXPECT_EQ(m.prefs().getInt("SkinState"), 2);
  EXPECT_EQ(m.state("menu")["characterScreen"], true);
  // The key is only queued here; the menu reacts to it in the frame that follows.
  m.ctx.rt().input().keyDown(gx::Key::Escape);
  m.ctx.frames(1);
  EXPECT_EQ(m.state("menu")["characterScreen"], false) << "the back key hides the character screen";
  // Called during the load, it must not reach the host. The list is still empty from the start of
  // the test, so neither press of the deer button called the host either.
  ui.Exit();
  EXPECT_TRUE(m.hostMethods().empty()) << "no quitting while a scene loads";
}

TEST(MenuSettings, ServiceButtonsAndTheStudiosPagesGoToTheHostAndTheBrowser) {
  Menu m;
  m.open();
  m.ctx.ok("ui tap ServiceButton");
  m.ctx.ok("ui tap MoreGamesButton");
  m.ctx.ok("ui tap PrivacyButton");
  m.ctx.ok("ui tap PrivacyPolicy");
  m.ctx.ok("ui tap CloseService");
  EXPECT_FALSE(m.ctx.world().findAny("ServicePanel")->activeSelf());
  m.ctx.ok("ui tap TwitterButton");
  m.ctx.ok("ui tap YouTubeButton");
  m.ctx.ok("ui tap InstagramButton");
  m.ctx.ok("ui tap QuitButton");
  // Opening the service screen is an advert's moment.
  EXPECT_EQ(m.hostMethods(), (std::vector<std::string>{"KeFu", "MoreGame", "ChaPing", "Hide", "QuitGame"}));
  const auto urls = m.ctx.rt().system<gx::Platform>()->openedUrls();
  // The count is asserted first, because with no addresses at all the loop below would pass
  // without checking anything.
  ASSERT_EQ(urls.size(), 3u);
  for (const std::string& url : urls) EXPECT_TRUE(url.starts_with("https://")) << url;
}

TEST(QualityCulling, AGameCameraTakesTheDistanceSetOfTheChosenQuality) {
  // A quality and the distances it should give: furniture, signs and litter are layers 14, 15 and
  // 16, and all stands for the layers without a distance of their own. Quality 0 has no set, so
  // the camera must keep what it had, which is 7 on layer 14 and 0 elsewhere.
  struct Case {
    int quality;
    float all, furniture, signs, litter;
  } cases[] = {{1, 250, 100, 55, 30}, {2, 500, 160, 90, 45}, {3, 800, 220, 130, 70}, {0, 0, 7, 0, 0}};
  for (const Case& c : cases) {
    gx::test::SceneTestContext ctx;
    // Created before the frame that starts the culling component, which looks here for the chosen
    // quality.
    ctx.world().create("Progress").add<ProgressManager>().qualityLevel = c.quality;
    gx::Object& eyes = ctx.world().create("Eyes");
    auto& camera = eyes.add<gx::Camera>();
    // A mark that the sets for qualities 1 to 3 must overwrite, for example with 100 at low, and
    // that quality 0 must leave alone.
    camera.layerCullDistances[14] = 7.f;
    auto& culling = eyes.add<QualityCulling>();
    culling.low = {250, 100, 55, 30};
    culling.medium = {500, 160, 90, 45};
    culling.high = {800, 220, 130, 70};
    ctx.frames(1);
    // The first and last of the 32 layers show that the general distance fills the whole range.
    EXPECT_FLOAT_EQ(camera.layerCullDistances[0], c.all) << c.quality;
    EXPECT_FLOAT_EQ(camera.layerCullDistances[31], c.all) << c.quality;
    EXPECT_FLOAT_EQ(camera.layerCullDistances[14], c.furniture) << c.quality;
    EXPECT_FLOAT_EQ(camera.layerCullDistances[15], c.signs) << c.quality;
    EXPECT_FLOAT_EQ(camera.layerCullDistances[16], c.litter) << c.quality;
  }
}
