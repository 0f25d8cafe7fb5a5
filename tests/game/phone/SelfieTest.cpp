/*
 * Runs the selfie camera from the phone's icon to a shared picture. Opening it swaps the
 * first-person camera, HUD and walking speed for the selfie ones, and leaving has to put all of
 * them back. Taking a photo hides the controls, works over several frames, then stops the clock
 * under a preview. Without a renderer the capture fails, and the camera must still be usable
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystems.h"
#include "engine/ui/UiImage.h"
#include "game/phone/Selfie.h"
#include "game/phone/ShareImage.h"
#include "tests/game/phone/PhoneFixture.h"

namespace {

using gx::test::PhoneFixture;

// Matches on part of the clip name, so a path or extension around it does not matter.
int played(PhoneFixture& f, const std::string& clip) {
  int n = 0;
  for (const auto& p : f.rt().system<gx::AudioSystem>()->plays()) n += p.clip.find(clip) != std::string::npos;
  return n;
}

void openCamera(PhoneFixture& f) {
  f.tap("PhoneButton");
  f.run(0.5);
  f.tap("CameraIcon");
  f.run(0.4);  // the phone goes down out of the way
}

TEST(Selfie, TheCameraAppFilmsTheBodyInAHatAndGivesTheEyesBackWhole) {
  PhoneFixture f;
  PlayerController& p = f.on.player();
  openCamera(f);
  nlohmann::json s = f.state("selfie");
  EXPECT_TRUE(s["on"]);
  EXPECT_EQ(s["facing"], "player") << "a camera left facing away turns round to the player";
  EXPECT_TRUE(s["inverse"]) << "walking is mirrored while the player faces himself";
  EXPECT_TRUE(s["bodyShown"]);
  // The selfie walk is slower, 5 against the usual 9, which comes back when the camera is left.
  EXPECT_EQ(p.controller->walkSpeed(), 5.f);
  EXPECT_FALSE(UIManager::shown(f.ui().Hud));
  EXPECT_TRUE(UIManager::shown(f.ui().selfieUi));
  EXPECT_FALSE(f.state("phone")["shown"]) << "the phone goes down under the camera";
  EXPECT_FALSE(p.fpsCam->enabled());
  int hats = 0;
  for (const auto& h : p.selfieTovo->get<Selfie>()->headware) hats += h->activeSelf();
  EXPECT_EQ(hats, 1);
  EXPECT_NE(s["hat"], "");

  const int ticks = played(f, "tick");
  // The slider zooms in: 0 is a 60 degree view and 0.5 gives 45. Moving it plays one tick.
  ASSERT_TRUE(f.cmd("ui set camSLider 0.5").ok);
  EXPECT_FLOAT_EQ(p.selfieCam->fieldOfView, 45.f);
  EXPECT_EQ(played(f, "tick"), ticks + 1);

  f.tap("SwitchCameraMode");
  s = f.state("selfie");
  EXPECT_EQ(s["facing"], "away");
  EXPECT_FALSE(s["inverse"]);
  // Switching sides also resets the zoom, slider and view together, so the two cannot disagree.
  EXPECT_FLOAT_EQ(p.selfieCam->fieldOfView, 60.f);
  EXPECT_EQ(f.ui().camSLider->value(), 0.f);
  f.tap("SwitchCameraMode");
  EXPECT_TRUE(f.state("selfie")["inverse"]);

  // The camera faces the player at this point and walking is mirrored, so leaving has to clear the
  // mirroring itself.
  f.tap("LeaveCamera");
  s = f.state("selfie");
  EXPECT_FALSE(s["on"]);
  EXPECT_FALSE(s["inverse"]) << "the eyes never walk mirrored";
  EXPECT_FALSE(s["bodyShown"]);
  EXPECT_EQ(p.controller->walkSpeed(), 9.f);
  EXPECT_TRUE(p.fpsCam->enabled());
  EXPECT_TRUE(UIManager::shown(f.ui().Hud));
  EXPECT_FALSE(UIManager::shown(f.ui().selfieUi));
  EXPECT_TRUE(f.state("phone")["shown"]) << "back on the phone's home screen";

  // Facing the player it stays so, a hair off half a turn included; facing away it turns.
  p.selfieCam->transform().setLocalEulerAngles({0.f, 179.9f, 0.f});
  f.phone().OpenSelfieCamera(true);
  EXPECT_EQ(f.state("selfie")["facing"], "player");
  EXPECT_TRUE(f.state("selfie")["inverse"]);
  f.phone().LeaveCamera();
  // A yaw near 0 looks away from the player, so this opening turns the camera round, while the one
  // at 179.9 left it alone.
  p.selfieCam->transform().setLocalEulerAngles({0.f, 0.05f, 0.f});
  f.phone().OpenSelfieCamera(true);
  EXPECT_EQ(f.state("selfie")["facing"], "player");
}

TEST(Selfie, TheBodyShowsForTheHumanAndStepsAsideForTheDeer) {
  struct Case {
    int skin;
    bool during, after;
  } cases[] = {{1, true, false}, {2, false, true}};
  // Skin 1 shows the body while the selfie mode is on; skin 2 does the reverse. Both end with it
  // hidden once the camera is left.
  for (const Case& c : cases) {
    PhoneFixture f;
    f.rt().prefs().setInt("SkinState", c.skin);
    PlayerController& p = f.on.player();
    // Starts from the opposite of the expected state, so a call that did nothing would fail the
    // check.
    p.selfieTovo->setActive(!c.during);
    p.EnableSelfieMode(true);
    EXPECT_EQ(p.selfieTovo->activeSelf(), c.during) << c.skin;
    p.EnableSelfieMode(false);
    EXPECT_EQ(p.selfieTovo->activeSelf(), c.after) << c.skin;
    p.ExitSelfCamera();
    EXPECT_FALSE(p.selfieTovo->activeSelf()) << "gone once the camera is left, " << c.skin;
  }
}

TEST(Selfie, AFailedCaptureLeavesTheCameraReadyAndSaysSo) {
  PhoneFixture f;  // no renderer: nothing can be captured
  openCamera(f);
  f.tap("CapturePhoto");
  f.run(0.5);
  nlohmann::json s = f.state("selfie");
  EXPECT_FALSE(s["processing"]);
  EXPECT_FALSE(s["previewShown"]);
  EXPECT_EQ(s["lastPhoto"], "");
  EXPECT_TRUE(UIManager::shown(f.ui().selfieUi)) << "the controls are back for another try";
  EXPECT_FALSE(UIManager::shown(f.ui().logo));
  EXPECT_EQ(f.phone().selfieNote->text, "拍照失败，请再试一次");
  f.tap("CapturePhoto");
  // The controls vanish again because the failed try cleared its busy state; had it stayed set,
  // this press would be ignored.
  EXPECT_FALSE(UIManager::shown(f.ui().selfieUi)) << "and the next try goes ahead";
}

TEST(Selfie, APhotoIsAJpegShownPausedAndSharedAsAPublicCopy) {
  PhoneFixture f;
  gx::addRenderer(f.rt());
  openCamera(f);
  f.tap("CapturePhoto");
  EXPECT_TRUE(UIManager::shown(f.ui().logo)) << "the photo carries the logo";
  EXPECT_FALSE(UIManager::shown(f.ui().selfieUi)) << "and not the controls";
  ShareImage& share = *f.phone().shareImg;
  // The capture starts some frames after the tap. The limit of 20 keeps the loop from running
  // forever if it never does.
  for (int i = 0; i < 20 && !share.isProcessing; ++i) f.on.ctx.frames(1);
  ASSERT_TRUE(share.isProcessing);
  share.CaptureScreenShot();  // a second shot while the first is being taken is ignored
  EXPECT_TRUE(f.state("selfie")["processing"]);
  f.run(0.7);
  nlohmann::json s = f.state("selfie");
  ASSERT_TRUE(s["previewShown"]);
  // The clock stands still while the preview is up, and closing the preview starts it again.
  EXPECT_EQ(f.rt().time().timeScale(), 0.f);
  const std::filesystem::path photo = s["lastPhoto"].get<std::string>();
  EXPECT_EQ(photo, f.on.ctx.data() / "TovoSelfie.jpg");
  std::ifstream in(photo, std::ios::binary);
  unsigned char head[3] = {};
  in.read(reinterpret_cast<char*>(head), 3);
  EXPECT_TRUE(head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) << "a file named .jpg is a JPEG";
  ASSERT_TRUE(share.image->picture);
  EXPECT_EQ(share.image->picture->size(), f.rt().device().screen);
  EXPECT_TRUE(UIManager::shown(f.ui().selfieUi));

  f.tap("SharePhoto");
  const auto& shared = f.rt().system<gx::Platform>()->shared();
  ASSERT_EQ(shared.size(), 1u);
  // The shared file is a copy in the pictures folder, apart from the photo kept in the game's data
  // folder.
  const std::filesystem::path copy = shared[0].file;
  EXPECT_EQ(copy.parent_path(), f.pictures.path()) << "never the game's private file";
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(shared[0].text, share.shareText + share.gameLink);
  EXPECT_NE(share.status->text.find(copy.string()), std::string::npos) << "the player is told where it went";

  // An odd scale of 0.33 shows that closing writes 1 whatever value it finds.
  f.rt().time().setTimeScale(0.33f);
  f.tap("CloseShareScreen");
  EXPECT_FALSE(f.state("selfie")["previewShown"]);
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);
}

}  // namespace
