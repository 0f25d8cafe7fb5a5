/*
 * Checks the player's Shooter and the Weapons it carries: rate of fire, switching, what a shot
 * does to the thing it hits, the launcher's rockets, grenades and the console's weapon command. A
 * test takes a fresh on-foot fixture, selects a weapon, usually sets a target straight ahead, then
 * fires either by calling Shoot directly or by holding Firetouch and running frames. Only the
 * second way goes through the per-frame trigger, so the timing and recoil tests use it. Effects
 * that come later, such as reloads, blows and fuses, are checked both before and after they are
 * due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/player/TouchControls.h"
#include "game/population/ManAI.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponCommands.h"
#include "game/world/Interactable.h"
#include "game/hud/Mission.h"
#include "content/cast/CastLibrary.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// The shooter is reached through the GameManager singleton, so the fixture argument is not read;
// it only has to be alive.
Shooter& shooterOf(OnFootFixture&) { return *Shooter::of(GameManager::Instance->player.get()); }

// Guns is ordered by the weapon type's number, so this value serves selectWeapon and direct
// indexing alike.
int indexOf(WeaponType t) { return static_cast<int>(t); }

// A box in front of the player's eyes (1.65 m up, looking north).
gx::Object& boxAhead(OnFootFixture& f, float ahead, const char* tag, bool body) {
  gx::Object& box = f.world().create("Box");
  box.setTag(tag);
  box.transform().setPosition(Shooter::of(GameManager::Instance->player.get())->transform().position() + glm::vec3(0.f, 0.f, ahead));
  box.add<gx::BoxCollider>().setSize({0.6f, 0.6f, 0.6f});
  // Gravity is off, so a box with a body stays at eye height until something pushes it.
  if (body) box.add<gx::RigidBody>().setUseGravity(false);
  f.ctx.frames(1);
  return box;
}

// Runs the frames and returns the game time after each one in which the magazine shrank. The
// magazine must outlast the run, because a refill in the same frame as a shot would hide it.
// Tapping presses on one frame in three, which is 0.05 s apart at 60 frames a second.
std::vector<double> shotTimes(OnFootFixture& f, Shooter& s, bool tapping, int frameCount) {
  std::vector<double> times;
  for (int i = 0; i < frameCount; ++i) {
    s.Firetouch->pressed = !tapping || i % 3 == 0;
    const int before = s.CurrentGun->loadedBullets;
    f.ctx.frames(1);
    if (s.CurrentGun->loadedBullets < before) times.push_back(f.rt().time().time());
  }
  s.Firetouch->pressed = false;
  return times;
}

TEST(ShooterRateOfFire, HeldFiresAtOnceThenEachGapAndTappingIsNoFaster) {
  for (bool tapping : {false, true}) {
    SCOPED_TRACE(tapping ? "tapping" : "held");
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    ASSERT_TRUE(s.Firetouch);
    ASSERT_TRUE(s.selectWeapon(indexOf(WeaponType::Pistol)));
    f.ctx.frames(1);
    // The gap falls between six frames (0.1 s) and seven (0.117 s), so a shot that came a frame
    // early would show.
    s.CurrentGun->timeGap = 0.11f;
    s.CurrentGun->magSize = 100;
    s.CurrentGun->ammo = 100;
    s.CurrentGun->LoadMagazine();
    const double start = f.rt().time().time();
    const auto times = shotTimes(f, s, tapping, 60);
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times.front() - start, 1.0 / 60.0, 1e-3) << "an idle press fires on its first frame";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.11 - 1e-4);
    // Held: seven frames of 1/60 s are the first to pass the gap.
    if (!tapping) {
      // Shots fall on frames 1, 8, 15 and so on up to 57, which makes nine within the 60.
      EXPECT_EQ(times.size(), 9u);
    }
  }
}

TEST(ShooterSwitching, SkipsLockedWeaponsAndWrapsBothWays) {
  struct Case {
    const char* name;
    std::set<int> locked;
    int from;
    bool next;
    int to;
  };
  const Case cases[] = {
      {"forward wraps", {}, 5, true, 0},
      {"forward skips", {0, 1}, 5, true, 2},
      {"back wraps", {}, 0, false, 5},
      {"back skips", {5, 4}, 0, false, 3},
      {"all others locked", {1, 2, 3, 4, 5}, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    ASSERT_EQ(s.Guns.size(), 6u);
    ASSERT_TRUE(s.selectWeapon(c.from));
    // Locked after the starting weapon is in hand, so the locks affect the switch alone. With 0
    // and 1 locked, going on from 5 wraps to 0, passes both and stops at 2; with the other five
    // locked the search comes round to where it began.
    for (int i : c.locked) s.Guns[static_cast<size_t>(i)]->IsLocked = true;
    s.SwitchWeapon(c.next);
    EXPECT_EQ(s.currGunId, c.to);
    EXPECT_EQ(s.CurrentGun.get(), s.Guns[static_cast<size_t>(c.to)].get());
    // Exactly one weapon object may be active, the one in hand.
    for (size_t i = 0; i < s.Guns.size(); ++i)
      EXPECT_EQ(s.Guns[i]->object().activeSelf(), static_cast<int>(i) == c.to) << i;
  }
}

TEST(ShooterSwitching, GrenadeInHandShowsWhileOneIsLoaded) {
  struct Case {
    int loaded, reserve;
    bool shown;
  };
  for (const Case c : {Case{1, 0, true}, Case{1, 3, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.loaded << "/" << c.reserve);
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    Weapon& nade = *s.Guns[static_cast<size_t>(indexOf(WeaponType::Grenade))];
    // Started once, so its stored reserve is read before the one under test is set.
    s.selectWeapon(indexOf(WeaponType::Grenade));
    f.ctx.frames(1);
    s.selectWeapon(indexOf(WeaponType::Pistol));
    nade.loadedBullets = c.loaded;
    nade.ammo = c.reserve;
    // The grenade follows the pistol, so one step forward brings it up. The total then takes the
    // reserve alone: with 1 loaded and 3 in reserve it is 3.
    s.SwitchWeapon(true);
    EXPECT_EQ(s.totalGrenades, c.reserve);
    EXPECT_EQ(nade.fakeGrenade->activeSelf(), c.shown);
  }
}

TEST(ShooterSwitching, OnlyTheWeaponInHandWritesTheCounter) {
  OnFootFixture f;
  Shooter& s = shooterOf(f);
  ASSERT_TRUE(s.selectWeapon(indexOf(WeaponType::launcher)));
  f.ctx.frames(1);
  s.Shoot();
  // Without a reload still pending, the wait below would prove nothing about a weapon that is put
  // away.
  ASSERT_TRUE(s.CurrentGun->isInvoking("LoadMagazine")) << "the launcher reloads later";
  ASSERT_TRUE(s.selectWeapon(indexOf(WeaponType::Pistol)));
  f.ctx.frames(1);  // its first start fills its magazine
  const std::string pistol = f.ui().bulletCountText->text;
  // Gives the launcher's pending reload time to happen while the pistol is in hand; it must not
  // write over the pistol's count.
  f.ctx.simulate(3.0);
  EXPECT_EQ(f.ui().bulletCountText->text, pistol);
  ASSERT_TRUE(s.selectWeapon(indexOf(WeaponType::launcher)));
  EXPECT_NE(f.ui().bulletCountText->text, pistol) << "its own count once in hand again";
}

TEST(ShooterHand, BlowLandsAtTheImpactEvenAfterASwitch) {
  for (bool person : {true, false}) {
    SCOPED_TRACE(person ? "person" : "loose body");
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    gx::Object& target = boxAhead(f, 1.2f, person ? "PPL" : "NPC", !person);
    ManAI* man = person ? &target.add<ManAI>() : nullptr;
    // A person shows the blow as lost health, a loose body as speed away from the player.
    auto hurt = [&] { return man ? man->health < 100 : target.get<gx::RigidBody>()->velocity().z > 0.f; };
    ASSERT_TRUE(s.selectWeapon(indexOf(WeaponType::Hand)));
    Weapon& hand = *s.CurrentGun;
    s.Shoot();
    EXPECT_TRUE(hand.hitThisTime);
    EXPECT_FALSE(hurt()) << "nothing lands at the press";
    // The hand is put away between press and impact. The hit noted at the press must still be
    // delivered by the hand's own PlayShot, which also clears the note so it is not dealt twice.
    s.SwitchWeapon(true);
    hand.PlayShot();
    EXPECT_FALSE(hand.hitThisTime);
    EXPECT_TRUE(hurt());
  }
}

TEST(ShooterHand, EnlargedPlayerPunchesTwiceAsFar) {
  for (float scale : {1.f, 2.f}) {
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    s.selectWeapon(indexOf(WeaponType::Hand));
    Weapon& hand = *s.CurrentGun;
    f.player().transform().setLocalScale(glm::vec3(scale));
    f.ctx.frames(1);
    // One and a half times the range is out of reach at normal size and within it at double: with
    // a range of 2 the box stands at 3, between reaches of 2 and 4.
    boxAhead(f, static_cast<float>(hand.range) * 1.5f, "NPC", true);
    s.Shoot();
    EXPECT_EQ(hand.hitThisTime, scale > 1.f) << scale;
  }
}

// The city's people stand on pavements 0.2 m up and are 1.8 m tall: the head is the top of
// that body, wherever it stands.
TEST(ShooterShot, AHitOnTheTopOfAPersonIsAHeadshotThatDoublesTheDamageAndFinishesItsStep) {
  // Height of the shot above the ground. The body runs from 0.2 to 2.0, so 1.98 is just under the
  // crown, while 1.6 is already below the head.
  struct Case {
    float height;
    bool head;
  };
  for (const Case c : {Case{1.2f, false}, Case{1.6f, false}, Case{1.85f, true}, Case{1.98f, true}}) {
    SCOPED_TRACE(c.height);
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    s.selectWeapon(indexOf(WeaponType::Pistol));
    f.ui().Mission->get<Mission>()->MissionIndex = 7;
    gx::Object& person = f.world().instantiate(gx::CastLibrary(f.world()).pedestrian(0, 0), {0.f, 0.2f, 5.f},
                                               glm::quat(1.f, 0.f, 0.f, 0.f));
    ManAI& man = person.add<ManAI>();
    // Enough health to outlive the first shot, so its damage can be measured.
    man.health = 1000;
    f.ctx.frames(1);
    // Moves the player up or down until the eyes are at the wanted height: with eyes at 1.65, a
    // shot at 1.98 puts the player at 0.33.
    f.player().transform().setPosition({0.f, c.height - s.transform().localPosition().y, 0.f});
    s.Shoot();
    EXPECT_EQ(man.health, 1000 - (c.head ? 2 : 1) * s.CurrentGun->gunDamage);
    // Exactly one plain hit's worth, so the second shot finishes the person in either case and
    // only a headshot may show the text and move the mission from 7 to 8.
    man.health = s.CurrentGun->gunDamage;
    s.Shoot();
    EXPECT_EQ(f.ui().actionText->text == "爆头", c.head);
    EXPECT_EQ(f.ui().Mission->get<Mission>()->MissionIndex, c.head ? 8 : 7);
  }
}

TEST(ShooterShot, LoosePropWithoutBodyGainsOneAndFliesOff) {
  OnFootFixture f;
  Shooter& s = shooterOf(f);
  gx::Object& prop = boxAhead(f, 6.f, "Phzx", false);
  s.selectWeapon(indexOf(WeaponType::Pistol));
  s.Shoot();
  auto* body = prop.get<gx::RigidBody>();
  ASSERT_NE(body, nullptr);
  // The speed is a fifth of the weapon's force, as an impulse on a mass of 5 would give: a force
  // of 100 makes 20.
  EXPECT_NEAR(body->velocity().z, static_cast<float>(s.CurrentGun->damageForce) / 5.f, 1e-3f);
}

TEST(ShooterShot, AnInteractablePropAnswersAtTheHitPointWithoutAHitEffect) {
  for (bool interactable : {true, false}) {
    SCOPED_TRACE(interactable ? "music box" : "tagged prop without a script, like the cassette");
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    // The centre is 4 ahead and the box 0.6 deep, so the ray meets it at 4 - 0.3 = 3.7.
    gx::Object& prop = boxAhead(f, 4.f, "Act", false);
    if (interactable) prop.add<Interactable>();
    s.selectWeapon(indexOf(WeaponType::Pistol));
    s.Shoot();
    gx::ParticleSystem& notes = *FxManager::Instance->musicPs;
    EXPECT_EQ(notes.isPlaying(), interactable);
    if (interactable) {
      // The box's near face, straight ahead of the eyes.
      const glm::vec3 eyes = s.transform().position();
      EXPECT_NEAR(glm::distance(notes.transform().position(), eyes + glm::vec3(0.f, 0.f, 3.7f)), 0.f, 1e-3f);
    }
    // Holds for the prop without a script as well: the tag is enough to keep the ordinary hit
    // effect away.
    EXPECT_FALSE(FxManager::Instance->hitPs->isPlaying());
  }
}

// The eyes are inside the player's capsule, and a ray cast from inside it meets it at once:
// looking down, the ray stays inside it for a long way.
TEST(ShooterShot, AShotLookingDownAtTheFeetLeavesThePlayersOwnCapsule) {
  for (float pitch : {0.f, 50.f, 65.f}) {
    SCOPED_TRACE(pitch);
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    s.selectWeapon(indexOf(WeaponType::Pistol));
    const glm::vec3 eyes = s.transform().position();
    // Places the prop where the line of sight comes down to 0.3: from eyes at 1.65, a pitch of 50
    // gives 1.35 / tan(50), about 1.13 ahead, and 65 gives 0.63. The max keeps the division from a
    // zero tangent at pitch 0, where the result is not used.
    const float ahead = (eyes.y - 0.3f) / std::tan(glm::radians(std::max(pitch, 1.f)));
    gx::Object& prop = f.world().create("Bottle");
    prop.setTag("Phzx");
    prop.transform().setPosition({eyes.x, pitch == 0.f ? eyes.y : 0.3f, eyes.z + (pitch == 0.f ? 3.f : ahead)});
    prop.add<gx::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
    f.ctx.frames(1);
    s.transform().setLocalEulerAngles({pitch, 0.f, 0.f});
    s.Shoot();
    // The prop started without a body and a shot gives one to a loose prop, so having one is the
    // proof of a hit.
    EXPECT_NE(prop.get<gx::RigidBody>(), nullptr) << "the shot reached the prop";
  }
}

TEST(ShooterShot, EveryWeaponThatFiresIsHeard) {
  struct Case {
    WeaponType type;
    const char* clip;
  };
  const Case cases[] = {{WeaponType::Rifle, "rifle"},
                        {WeaponType::ShotGun, "shotgun"},
                        {WeaponType::Pistol, "pistol"},
                        {WeaponType::Grenade, "grenade_pin"},
                        {WeaponType::launcher, "rocket_launch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    ASSERT_TRUE(s.selectWeapon(indexOf(c.type)));
    f.ctx.frames(1);
    s.Shoot();
    f.ctx.frames(1);
    bool heard = false;
    // Searches the whole play record, as other sounds may have been played around the shot.
    for (const gx::PlayRecord& p : f.rt().system<gx::AudioSystem>()->plays()) heard = heard || p.clip == c.clip;
    EXPECT_TRUE(heard);
  }
}

TEST(ShooterShot, RecoilKicksForOneFrameAndComesBackLater) {
  OnFootFixture f;
  Shooter& s = shooterOf(f);
  s.selectWeapon(indexOf(WeaponType::Pistol));
  s.CurrentGun->recoil = 3.f;
  s.Firetouch->pressed = true;
  f.ctx.frames(1);
  EXPECT_FLOAT_EQ(s.look->recoil, 3.f);
  s.Firetouch->pressed = false;
  f.ctx.frames(1);
  EXPECT_FLOAT_EQ(s.look->recoil, 0.f);
  bool cameBack = false;
  for (int i = 0; i < 10; ++i) {
    // The return kick may last a single frame, so it is looked for after each one and not just at
    // the end.
    f.ctx.frames(1);
    cameBack = cameBack || s.look->recoil == -3.f;
  }
  EXPECT_TRUE(cameBack);
}

TEST(ShooterLauncher, SecondRocketIsACopyThatGoesAwayWhileTheSceneRocketStays) {
  OnFootFixture f;
  Shooter& s = shooterOf(f);
  ASSERT_TRUE(s.selectWeapon(indexOf(WeaponType::launcher)));
  Weapon& launcher = *s.CurrentGun;
  launcher.ammo = 0;
  // The first shot sends off the scene's own rocket. With that one still out, the second has to
  // make a copy, found below as the root object whose Rocket is not the shooter's.
  s.Shoot();
  ASSERT_TRUE(s.rocket->object().activeSelf());
  EXPECT_FALSE(launcher.fakeRocket->activeSelf());
  s.Shoot();
  Rocket* copy = nullptr;
  for (const auto& root : f.world().roots())
    if (auto* r = root->get<Rocket>(); r && r != s.rocket.get()) copy = r;
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->DestroyOnCollision);
  // A Ref turns empty once its object is destroyed, so it can be tested after the raw pointer has
  // gone stale.
  gx::Ref<Rocket> copyRef = *copy;

  gx::Object& wall = boxAhead(f, 30.f, "Untagged", false);
  ASSERT_TRUE(copyRef) << "the copy flew into nothing yet";
  // The collisions are reported by hand, so the result does not depend on how far the rockets have
  // flown.
  copy->onTriggerEnter(*wall.get<gx::BoxCollider>());
  s.rocket->onTriggerEnter(*wall.get<gx::BoxCollider>());
  f.ctx.frames(1);
  EXPECT_FALSE(copyRef);
  ASSERT_TRUE(s.rocket);
  // The scene rocket is merely switched off, which keeps it ready to be fired again.
  EXPECT_FALSE(s.rocket->object().activeSelf());

  f.ctx.simulate(launcher.timeGap);
  EXPECT_TRUE(launcher.fakeRocket->activeSelf()) << "shown again even with an empty reserve";
  EXPECT_EQ(launcher.counterText(), "0/0");
}

}  // namespace

namespace {

TEST(WeaponConsole, SwitchesByWordOrIndexAndRefusesTheRest) {
  OnFootFixture f;
  WeaponCommands::registerAll(f.rt());
  Shooter& s = shooterOf(f);
  // Index 1 is locked to give both the stepping and the direct choice something to refuse.
  s.Guns[1]->IsLocked = true;
  struct Case {
    const char* line;
    bool ok;
    int index;
  };
  // The rows share one shooter and build on each other: after "weapon 5" succeeds, each refused
  // line must leave the index at 5. "2x" checks that the whole word has to be a number, not just
  // its start.
  const Case cases[] = {
      {"weapon next", true, 2},  // the locked shotgun is skipped
      {"weapon prev", true, 0},
      {"weapon 5", true, 5},
      {"weapon 1", false, 5},  // locked
      {"weapon 6", false, 5},
      {"weapon 2x", false, 5},
      {"weapon", false, 5},
  };
  for (const Case& c : cases) {
    const auto r = f.ctx.console(c.line);
    EXPECT_EQ(r.ok, c.ok) << c.line << ": " << r.output;
    EXPECT_EQ(s.currGunId, c.index) << c.line;
  }
  const auto state = f.rt().console().state()["weapon"];
  EXPECT_EQ(state["index"], 5);
  EXPECT_EQ(state["type"], "launcher");
  EXPECT_EQ(state["name"], s.CurrentGun->object().name());
  // With nothing held, the object key is still present and is null.
  EXPECT_EQ(f.rt().console().state()["grab"], (nlohmann::json{{"holding", false}, {"object", nullptr}}));
}

}  // namespace

namespace {

TEST(WeaponGrenade, ThrowLeavesFasterWalkingForwardAndBlowsAfterTheFuse) {
  struct Case {
    float stick;
    // Launch speed in multiples of throwPow: walking forward doubles it, while walking back leaves
    // it at 1 and does not slow the throw.
    float speedInThrows;
  };
  for (const Case c : {Case{1.f, 2.f}, Case{-1.f, 1.f}}) {
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    ASSERT_TRUE(s.selectWeapon(indexOf(WeaponType::Grenade)));
    f.ctx.frames(1);
    Weapon& nade = *s.CurrentGun;
    // Set before the throw, since the launch speed depends on the stick at that moment.
    f.rt().input().setAxis("Vertical", c.stick);
    nade.SpawnGrenade();
    ASSERT_EQ(GameManager::Instance->activeGrenades.size(), 1u);
    gx::Ref<gx::Object> live = GameManager::Instance->activeGrenades.front();
    EXPECT_NEAR(glm::length(live->get<gx::RigidBody>()->velocity()), c.speedInThrows * nade.throwPow, 1e-3f);
    EXPECT_FALSE(nade.fakeGrenade->activeSelf());
    f.rt().input().setAxis("Vertical", 0.f);
    // Runs a tenth of a second past the fuse; by then the grenade must be destroyed and also gone
    // from the GameManager's list.
    f.ctx.simulate(nade.explosionDelay + 0.1);
    EXPECT_FALSE(live);
    EXPECT_TRUE(GameManager::Instance->activeGrenades.empty());
  }
}

}  // namespace
