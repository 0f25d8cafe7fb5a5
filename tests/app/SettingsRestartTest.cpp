/*
 * Makes choices in the menu in one run of the app, then starts a second run on the same data
 * folder and checks that the menu, the device and the city follow them. The folder is what links
 * the two runs, so it is declared outside the block that holds the first app. That block ends the
 * first run before the second begins. Pages are opened from the outside in before their controls
 * are used, and play() then leads from the menu into the city.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/hud/Subtitles.h"
#include "game/hud/UIManager.h"
#include "game/player/HeadBob.h"
#include "game/player/Look.h"
#include "game/startup/DrivingSettings.h"
#include "game/startup/MenuUI.h"
#include "game/startup/ComfortSettings.h"
#include "game/startup/ProgressManager.h"
#include "game/world/Interactable.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/support/AppStart.h"

namespace {

using gx::test::AppStart;

// A 2 GB phone with a 2560x1440 display.
const gx::test::Phone kPhone{.seed = 5, .screen = {2560, 1440}, .memoryMb = 2048};

// The lookup is not checked, so this is for use while the menu scene is up. The reference points
// into that scene's world and must not be used after play() has left it.
MenuUI& menuOf(AppStart& app) { return *app.rt().world().findComponent<MenuUI>(); }

}  // namespace

TEST(SettingsRestart, ALowEndPhoneSetsUpOnceAndTheCityObeysAfterARestart) {
  gx::test::LogCapture log;
  gx::test::TempFolder data;
  {
    AppStart first(data, kPhone);
    const gx::Device& d = first.rt().device();
    EXPECT_EQ(d.qualityLevel, 6);
    EXPECT_FALSE(d.shadows);
    // 1440 by 810 keeps the 16:9 shape of the 2560 by 1440 display.
    EXPECT_EQ(d.fullScreenResolution, glm::ivec2(1440, 810));
    first.ok("ui tap SettingsButton");
    first.ok("ui tap QualityMedium");
    first.ok("ui set senSlider 20");
    first.ok("ui set FpsToggle on");
    first.ok("ui set SlowMoToggle on");
  }
  AppStart second(data, kPhone);
  MenuUI& menu = menuOf(second);
  EXPECT_TRUE(menu.fpsToggle->isOn());
  EXPECT_TRUE(menu.SMKToggle->isOn());
  EXPECT_FALSE(menu.shadowTGL->isOn()) << "a quality change alone does not turn shadows on";
  EXPECT_FLOAT_EQ(menu.senSlider->value(), 20.f);
  EXPECT_EQ(second.rt().device().qualityLevel, 7);
  // The size must be worked out from the display and not from the size saved by the last run:
  // three quarters of 1440 by 810 would be 1080 wide.
  EXPECT_EQ(second.rt().device().fullScreenResolution, glm::ivec2(1440, 810)) << "not three quarters of that again";
  // Instance is static and so shared by both runs, another reason why the first app has to be gone
  // by now.
  const ProgressManager& pm = *ProgressManager::Instance;
  EXPECT_TRUE(pm.ShowFps);
  EXPECT_TRUE(pm.SMKs);
  // The two levels are on different scales: the medium choice reads 7 on the device and 2 here.
  EXPECT_EQ(pm.qualityLevel, 2);

  second.play();
  // The checks below look up objects of the city, so there is no point in going on from another
  // scene.
  ASSERT_EQ(second.rt().scenes().current(), 2) << gx::test::LogCapture::all();
  EXPECT_EQ(second.rt().prefs().getInt("SkinState"), 1);
  ASSERT_TRUE(UIManager::Instance);
  ASSERT_TRUE(UIManager::Instance->fps);
  EXPECT_TRUE(UIManager::Instance->fps->object().activeInHierarchy()) << "the frame counter shows";
  EXPECT_FALSE(UIManager::Instance->fps->text.empty());
  const Look* look = second.rt().world().findComponent<Look>();
  ASSERT_TRUE(look);
  EXPECT_FLOAT_EQ(look->sensitivity, 20.f);
  const gx::Camera* eyes = second.rt().world().find("FirstPersonCharacter")->get<gx::Camera>();
  // The array is indexed by layer. The three layers checked have three different distances, so one
  // value spread over them all would not pass.
  EXPECT_FLOAT_EQ(eyes->layerCullDistances[14], 160.f) << "the medium distance set";
  EXPECT_FLOAT_EQ(eyes->layerCullDistances[16], 45.f);
  EXPECT_FLOAT_EQ(eyes->layerCullDistances[0], 500.f);
}

TEST(SettingsRestart, ComfortChoicesAreKeptAndTheCityPlaysByThem) {
  gx::test::LogCapture log;
  gx::test::TempFolder data;
  {
    AppStart first(data, kPhone);
    first.ok("ui tap SettingsButton");
    first.ok("ui tap MoreSettingsButton");
    first.ok("ui tap ComfortButton");
    first.ok("ui set FovSlider 80");
    first.ok("ui set HeadBobToggle on");
    first.ok("ui set SubtitlesToggle on");
  }
  AppStart second(data, kPhone);
  // The page is opened again in the new run before its controls are read.
  second.ok("ui tap SettingsButton");
  second.ok("ui tap MoreSettingsButton");
  second.ok("ui tap ComfortButton");
  const ComfortSettings& page = *second.rt().world().findComponent<ComfortSettings>();
  EXPECT_FLOAT_EQ(page.fovSlider->value(), 80.f);
  EXPECT_TRUE(page.headBobToggle->isOn());
  EXPECT_TRUE(page.subtitlesToggle->isOn());
  EXPECT_TRUE(page.cameraShakeToggle->isOn()) << "what was not touched stays as the game has it";
  // The pages are closed from the innermost outwards, back to the menu that play() starts from.
  second.ok("ui tap ComfortBack");
  second.ok("ui tap MoreSettingsBack");
  second.ok("ui tap DoneButton");
  second.play();
  ASSERT_EQ(second.rt().scenes().current(), 2) << gx::test::LogCapture::all();
  gx::Object* eyes = second.rt().world().find("FirstPersonCharacter");
  ASSERT_TRUE(eyes);
  EXPECT_FLOAT_EQ(eyes->get<gx::Camera>()->fieldOfView, 80.f);
  EXPECT_TRUE(eyes->get<HeadBob>()->on);

  // The city's jukebox, as a shot sets it off.
  Interactable* jukebox = nullptr;
  // Searches every root and keeps the first prop with Music set. The loops run on after a find,
  // and the test on jukebox is what stops a later prop from replacing it.
  for (const auto& root : second.rt().world().roots())
    for (Interactable* prop : root->getAllInChildren<Interactable>())
      if (prop->Music && !jukebox) jukebox = prop;
  ASSERT_TRUE(jukebox);
  jukebox->Interact(jukebox->transform().position());
  second.frames(2);
  const Subtitles& subtitles = *second.rt().world().findComponent<Subtitles>();
  ASSERT_EQ(subtitles.lines().size(), 1u);
  EXPECT_NE(subtitles.lines().front().find("点唱机"), std::string::npos) << subtitles.lines().front();
  // The show time in seconds times 60 frames, with ten frames to spare for the line to be taken
  // away.
  second.frames(static_cast<int>(Subtitles::kShowSeconds * 60.0) + 10);
  EXPECT_TRUE(subtitles.lines().empty());
}

TEST(SettingsRestart, TheDrivingControlsPickedInTheMenuAreThereAfterARestart) {
  gx::test::LogCapture log;
  gx::test::TempFolder data;
  {
    AppStart first(data, kPhone);
    first.ok("ui tap SettingsButton");
    first.ok("ui tap MoreSettingsButton");
    first.ok("ui tap DrivingSettingsButton");
    first.ok("ui tap SchemeTilt");
    // Each scheme is given its own sensitivity, 1.7 for tilt and 0.6 for the wheel. The order
    // counts, since the wheel has to be the last one picked.
    first.ok("ui set DriveSensitivity 1.7");
    first.ok("ui tap SchemeWheel");
    first.ok("ui set DriveSensitivity 0.6");
  }
  AppStart second(data, kPhone);
  second.ok("ui tap SettingsButton");
  second.ok("ui tap MoreSettingsButton");
  second.ok("ui tap DrivingSettingsButton");
  const DrivingSettings& page = *second.rt().world().findComponent<DrivingSettings>();
  EXPECT_EQ(page.schemeButtons[1]->color, page.pickedColor) << "the slider, picked last";
  EXPECT_NEAR(page.sensitivitySlider->value(), 0.6f, 1e-5f);
  second.ok("ui tap SchemeTilt");
  // Going back to tilt must bring back 1.7. If the schemes shared one value, the slider would
  // still stand at 0.6.
  EXPECT_NEAR(page.sensitivitySlider->value(), 1.7f, 1e-5f);
  // The log was opened before the first run, so this covers the saving and the reading back.
  EXPECT_EQ(log.count("warn", "driving controls"), 0);
}
