#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/cast/CastLibrary.h"
#include "engine/core/Math.h"
#include "engine/core/Prefs.h"
#include "engine/core/TextTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/hud/Subtitles.h"
#include "game/player/TouchControls.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "game/vehicles/CameraControl.h"
#include "game/weapons/AimAssist.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "game/world/AudioManager.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// The small game, its city started again with these choices stored, as after the menu.
struct Comfy {
  OnFootFixture f;
  explicit Comfy(const std::function<void(gx::Prefs&)>& choose = {}) {
    if (choose) choose(f.rt().prefs());
    f.rt().scenes().loadNow(2);
    f.ctx.frames(3);
  }
  Shooter& shooter() { return *Shooter::of(GameManager::Instance->player.get()); }
  gx::Object& eyes() { return *f.world().find("FirstPersonCharacter"); }
  gx::Camera& camera() { return *eyes().get<gx::Camera>(); }
  std::vector<std::string> subtitles() { return f.world().findComponent<Subtitles>()->lines(); }
  // Walks north for that long; what `sample` says is kept each frame.
  std::vector<glm::vec3> walk(double seconds, const std::function<glm::vec3()>& sample) {
    std::vector<glm::vec3> seen;
    f.rt().input().setAxis("Vertical", 1.f);
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      f.ctx.frames(1);
      seen.push_back(sample());
    }
    f.rt().input().setAxis("Vertical", 0.f);
    return seen;
  }
  ManAI& personAt(glm::vec3 at) {
    gx::Object& person = f.world().instantiate(gx::CastLibrary(f.world()).pedestrian(0, 0), at,
                                               gx::math::euler({0.f, 180.f, 0.f}));
    ManAI& man = person.add<ManAI>();
    AIManager::Instance->alivePeople.push_back(gx::Ref<gx::Object>(person));
    f.ctx.frames(1);
    return man;
  }
};

float spread(const std::vector<glm::vec3>& points) {
  float most = 0.f;
  for (const glm::vec3& p : points) most = std::max(most, glm::distance(p, points.front()));
  return most;
}

TEST(ComfortView, TheFieldOfViewWidensTheEyesAloneAndTheShotKicksFromIt) {
  Comfy plain;
  Comfy wide([](gx::Prefs& p) { p.setFloat("FOV", 90.f); });
  EXPECT_FLOAT_EQ(plain.camera().fieldOfView, 60.f);
  EXPECT_FLOAT_EQ(wide.camera().fieldOfView, 90.f);
  for (const char* other : {"ragdollCam", "CarCamera"}) {
    gx::Object* cam = wide.f.world().findAny(other);
    ASSERT_TRUE(cam) << other;
    EXPECT_FLOAT_EQ(cam->get<gx::Camera>()->fieldOfView, 60.f) << other << " keeps its own view";
  }
  Shooter& s = wide.shooter();
  ASSERT_TRUE(s.selectWeapon(static_cast<int>(WeaponType::Pistol)));
  s.Shoot();
  float widest = 0.f;
  for (int i = 0; i < 6; ++i) {
    wide.f.ctx.frames(1);
    widest = std::max(widest, wide.camera().fieldOfView);
  }
  EXPECT_GT(widest, 92.f) << "the kick opens past the player's view";
  wide.f.ctx.simulate(1.0);
  EXPECT_NEAR(wide.camera().fieldOfView, 90.f, 0.01f) << "and comes back to it, not to 60";
  wide.f.player().ResetFov();
  EXPECT_FLOAT_EQ(wide.camera().fieldOfView, 90.f) << "getting into a car keeps it too";
}

TEST(ComfortView, WithoutCameraShakeAShotNeitherKicksNorZoomsAndNitrousDoesNotShake) {
  for (bool shake : {true, false}) {
    SCOPED_TRACE(shake ? "shake" : "no shake");
    Comfy c([shake](gx::Prefs& p) { p.setInt("CAMSHAKE", shake ? 1 : 0); });
    Shooter& s = c.shooter();
    ASSERT_TRUE(s.selectWeapon(static_cast<int>(WeaponType::Pistol)));
    s.CurrentGun->recoil = 3.f;
    s.Firetouch->pressed = true;
    float kicked = 0.f, widest = 0.f;
    for (int i = 0; i < 20; ++i) {
      c.f.ctx.frames(1);
      s.Firetouch->pressed = false;
      kicked = std::max(kicked, std::fabs(s.look->recoil));
      widest = std::max(widest, c.camera().fieldOfView);
    }
    EXPECT_LT(s.CurrentGun->loadedBullets, s.CurrentGun->magSize) << "it fired";
    EXPECT_EQ(kicked > 0.f, shake);
    EXPECT_EQ(widest > 61.f, shake);
    // The car's camera rig, as it starts when the player first drives.
    gx::Object* rig = c.f.world().findAny("CarCameraRig");
    ASSERT_TRUE(rig);
    rig->setActive(true);
    c.f.ctx.frames(1);
    EXPECT_EQ(rig->get<CameraControl>()->isInvoking("SetBumpRotation"), shake);
  }
}

TEST(ComfortMotion, SwayMovesTheArmsAndBobMovesTheEyesOnlyWhenTheyAreOn) {
  struct Case {
    bool sway, bob;
  };
  for (const Case k : {Case{true, true}, Case{false, false}, Case{true, false}}) {
    SCOPED_TRACE(::testing::Message() << "sway " << k.sway << " bob " << k.bob);
    Comfy c([k](gx::Prefs& p) {
      p.setInt("SkinState", 1);  // the human, as the menu's play button picks
      p.setInt("WPNSWAY", k.sway ? 1 : 0);
      p.setInt("HEADBOB", k.bob ? 1 : 0);
    });
    gx::Object& arms = *c.eyes().findChild("ArmRig");
    const glm::vec3 rest = c.eyes().transform().localPosition();
    std::vector<glm::vec3> armsSeen, eyesSeen;
    c.walk(1.5, [&] {
      armsSeen.push_back(arms.transform().localPosition());
      return c.eyes().transform().localPosition();
    }).swap(eyesSeen);
    EXPECT_GT(c.f.player().transform().position().z, 3.f) << "the player walked";
    EXPECT_EQ(spread(armsSeen) > 0.004f, k.sway);
    EXPECT_EQ(spread(eyesSeen) > 0.01f, k.bob);
    c.f.ctx.simulate(1.5);
    EXPECT_LT(glm::distance(c.eyes().transform().localPosition(), rest), 0.002f) << "standing, the eyes settle";
  }
}

TEST(ComfortAim, AssistDrawsTheAimToAPersonNearTheCrosshairByItsStrength) {
  struct Case {
    const char* what;
    float strength;
    float offCrosshair;  // degrees to the right
    bool wall;
    bool drawn;
  };
  const Case cases[] = {
      {"off", 0.f, 5.f, false, false},
      {"full", 1.f, 5.f, false, true},
      {"weak", 0.25f, 5.f, false, true},
      {"too far from the crosshair", 1.f, 25.f, false, false},
      {"behind a wall", 1.f, 5.f, true, false},
  };
  float fullPull = 0.f, weakPull = 0.f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Comfy c([&k](gx::Prefs& p) { p.setFloat("AIMASSIST", k.strength); });
    const float rad = k.offCrosshair * gx::math::kDegToRad;
    const glm::vec3 eye = c.eyes().transform().position();
    c.personAt({eye.x + 12.f * std::sin(rad), 0.f, eye.z + 12.f * std::cos(rad)});
    if (k.wall) {
      gx::Object& wall = c.f.world().create("Wall");
      wall.transform().setPosition({eye.x + 6.f * std::sin(rad), 1.f, eye.z + 6.f * std::cos(rad)});
      wall.add<gx::BoxCollider>().setSize({3.f, 3.f, 0.3f});
      c.f.ctx.frames(1);
    }
    const float before = c.f.look().yaw;
    c.f.ctx.simulate(0.5);
    EXPECT_FLOAT_EQ(c.f.look().yaw, before) << "nothing pulls while the player neither aims nor fires";
    c.f.player().Aim();
    c.f.ctx.simulate(0.5);
    const float pulled = gx::math::deltaAngle(before, c.f.look().yaw);
    if (!k.drawn) {
      EXPECT_FLOAT_EQ(pulled, 0.f);
      continue;
    }
    EXPECT_GT(pulled, 0.5f) << "toward the person";
    EXPECT_LT(pulled, k.offCrosshair + 0.5f) << "and not past";
    (k.strength == 1.f ? fullPull : weakPull) = pulled;
  }
  EXPECT_GT(fullPull, weakPull) << "a stronger assist pulls harder";
}

TEST(ComfortAim, TheAimButtonTogglesByDefaultAndCanBeHeldInstead) {
  {
    Comfy c;
    c.f.ctx.console("button AimButton click");
    c.f.ctx.frames(2);
    EXPECT_TRUE(c.f.player().IsAiming) << "a tap enters";
    c.f.ctx.console("button AimButton click");
    c.f.ctx.frames(2);
    EXPECT_FALSE(c.f.player().IsAiming) << "another leaves";
  }
  Comfy c([](gx::Prefs& p) { p.setInt("AIMHOLD", 1); });
  c.f.ctx.console("button AimButton down");
  c.f.ctx.frames(2);
  EXPECT_TRUE(c.f.player().IsAiming) << "aiming while held";
  c.f.ctx.simulate(0.5);
  EXPECT_TRUE(c.f.player().IsAiming);
  c.f.ctx.console("button AimButton up");
  c.f.ctx.frames(2);
  EXPECT_FALSE(c.f.player().IsAiming) << "and no longer when the finger lifts";
  c.f.ctx.console("button AimButton click");
  c.f.ctx.frames(2);
  EXPECT_FALSE(c.f.player().IsAiming) << "a tap leaves it as it was";
}

TEST(ComfortSubtitles, CuesWithinEarshotShowTheirTextAndGoAway) {
  {
    Comfy quiet;
    quiet.personAt({0.f, 0.f, 6.f}).Scream();
    quiet.f.ctx.frames(2);
    EXPECT_TRUE(quiet.subtitles().empty()) << "off unless the player asks for them";
  }
  Comfy c([](gx::Prefs& p) { p.setInt("SUBTITLES", 1); });
  const std::string scream = gx::text("subtitles.scream");
  const std::string siren = gx::text("subtitles.police_siren_loop");
  ManAI& far = c.personAt({0.f, 0.f, 80.f});
  far.Scream();
  AudioManager::Instance->PlayGlobalAudio(AudioManager::Instance->shoot);
  c.f.ctx.frames(2);
  EXPECT_TRUE(c.subtitles().empty()) << "a scream out of earshot, and a shot, say nothing";
  c.personAt({0.f, 0.f, 6.f}).Scream();
  AudioManager::Instance->PlayGlobalAudio(AudioManager::Instance->runMusic);
  c.f.ctx.frames(2);
  EXPECT_EQ(c.subtitles(), (std::vector<std::string>{scream, siren}));
  EXPECT_TRUE(c.f.world().find("Subtitles")) << "shown on the HUD";
  c.f.ctx.simulate(Subtitles::kShowSeconds + 0.2);
  EXPECT_TRUE(c.subtitles().empty());
  EXPECT_FALSE(c.f.world().find("Subtitles")) << "and gone";
}

}  // namespace
