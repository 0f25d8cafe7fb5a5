/*
 * Copies people, weapons, a car and a deer out of the cast, sets their animator parameters, lets
 * time run, and checks the state reached and the operations the clips called. In the table tests
 * the order of steps matters: Calls is added to the source before it is copied, the copy gets two
 * frames to settle, the shared list is cleared, and only then is the parameter set. Each table row
 * gets a new world, so no row starts from the pose of another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/cast/CastParameters.h"
#include "engine/anim/Animator.h"
#include "tests/content/cast/CastWorld.h"

namespace {

using gx::Object;
namespace param = gx::cast::param;

// Stands in for the behaviour code: offers the operations the clips call, and notes them.
class Calls : public gx::Component {
 public:
  // Operations are registered under the cast's own event names, because that is how the clips find
  // them. The tables below spell the same names out as plain text, so changing the value of a
  // constant there makes the rows that expect it fail.
  static void defineOperations(gx::Operations<Calls>& ops) {
    ops.add(std::string(param::kShootEvent), &Calls::shoot);
    ops.add(std::string(param::kApplyDamageEvent), &Calls::applyDamage);
    ops.add(std::string(param::kHitPlayerEvent), &Calls::hitPlayer);
    ops.add(std::string(param::kStopAgentEvent), &Calls::stopAgent);
    ops.add(std::string(param::kStopAgentAnimEvent), &Calls::stopAgentAnim);
    ops.add(std::string(param::kPlayReloadEvent), &Calls::playReload);
    ops.add(std::string(param::kLoadMagazineEvent), &Calls::loadMagazine);
    ops.add(std::string(param::kDropShellEvent), &Calls::dropShell);
    ops.add(std::string(param::kPlayShotEvent), &Calls::playShot);
    ops.add(std::string(param::kSpawnGrenadeEvent), &Calls::spawnGrenade);
    ops.add(std::string(param::kShowHandGrenadeEvent), &Calls::showHandGrenade);
  }
  // One list serves every Calls component, so a test can read it without finding the one on the
  // copy. It lives as long as the program and has to be cleared for each case.
  static std::vector<std::string>& log() {
    static std::vector<std::string> calls;
    return calls;
  }

 private:
  // An argument is joined on with a space, as in "StopAgent true"; without one the name stands
  // alone.
  static void note(std::string_view what, std::string_view argument = {}) {
    log().push_back(argument.empty() ? std::string(what) : std::string(what) + " " + std::string(argument));
  }
  void shoot() { note(param::kShootEvent); }
  void applyDamage() { note(param::kApplyDamageEvent); }
  void hitPlayer() { note(param::kHitPlayerEvent); }
  // The argument is kept as the text the clip passes. That is why the tables expect "true" and
  // "false" for this operation, but "1" and "0" for the next.
  void stopAgent(const std::string& stop) { note(param::kStopAgentEvent, stop); }
  void stopAgentAnim(const std::string& stop) { note(param::kStopAgentAnimEvent, stop); }
  void playReload() { note(param::kPlayReloadEvent); }
  void loadMagazine() { note(param::kLoadMagazineEvent); }
  void dropShell() { note(param::kDropShellEvent); }
  void playShot() { note(param::kPlayShotEvent); }
  void spawnGrenade() { note(param::kSpawnGrenadeEvent); }
  void showHandGrenade() { note(param::kShowHandGrenadeEvent); }
};

// The state is the one the person is in after two seconds, not each one passed through. Greeting
// and bumping are over by then and end in Idle, so their calls are the proof that the clips
// played.
struct PersonCase {
  std::string name;
  std::function<void(gx::Animator&)> set;
  std::string state;
  std::vector<std::string> calls;  // within two seconds
};

TEST(CastAnimation, ThePersonControllerAnswersTheBehavioursParameters) {
  const std::vector<PersonCase> cases = {
      {"standing", [](gx::Animator&) {}, "Idle", {}},
      {"walk style 2",
       [](gx::Animator& a) {
         a.setInt(param::kWalk, 2);
         a.setFloat(param::kSpeed, 2.5f);
       },
       "WalkHappy",
       {}},
      {"walk style 3",
       [](gx::Animator& a) {
         a.setInt(param::kWalk, 3);
         a.setFloat(param::kSpeed, 2.5f);
       },
       "WalkHurried",
       {}},
      {"running", [](gx::Animator& a) { a.setFloat(param::kSpeed, 7.f); }, "Run", {}},
      {"phone", [](gx::Animator& a) { a.setTrigger(param::kUseMobile); }, "Phone", {}},
      {"sit and aim", [](gx::Animator& a) { a.setTrigger(param::kSitNAim); }, "SitAim", {}},
      {"angry", [](gx::Animator& a) { a.setTrigger(param::kAngry); }, "Angry", {}},
      {"dance 4", [](gx::Animator& a) { a.setInt(param::kDance, 4); }, "Dance4", {}},
      {"duck", [](gx::Animator& a) { a.setTrigger(param::kDuck); }, "Duck", {}},
      {"fleeing",
       [](gx::Animator& a) {
         // The speed is the same as in the running case; the trigger alone makes the difference
         // between Run and Flee.
         a.setTrigger(param::kRun2);
         a.setFloat(param::kSpeed, 7.f);
       },
       "Flee",
       {}},
      {"officer shooting", [](gx::Animator& a) { a.setBool(param::kStand, true); }, "Aim", {"Shoot"}},
      {"beating the player",
       [](gx::Animator& a) { a.setBool(param::kHitPlayer, true); },
       "HitPlayer",
       {"HitPlayer", "ApplyDamage"}},
      {"greeting", [](gx::Animator& a) { a.setTrigger(param::kHi); }, "Idle", {"StopAgent true", "StopAgent false"}},
      {"bumped", [](gx::Animator& a) { a.setTrigger(param::kTumble); }, "Idle", {"StopAgentAnim 1", "StopAgentAnim 0"}},
  };
  for (const PersonCase& c : cases) {
    SCOPED_TRACE(c.name);
    gx::test::CastWorld w;
    Object& source = w.cast.police(0);
    source.add<Calls>();
    // The copy is made after Calls was added, so it carries the component too.
    Object& man = w.copy(source);
    w.ctx.frames(2);
    // Drops whatever was noted while the copy settled, and the calls left from the case before.
    Calls::log().clear();
    auto& anim = *man.get<gx::Animator>();
    c.set(anim);
    w.ctx.simulate(2.0);
    EXPECT_EQ(anim.currentStateName(), c.state);
    std::vector<std::string> seen;
    // A looping clip calls its operations again on each round, so only the first of each is kept,
    // in order of appearance. HitPlayer, ApplyDamage, HitPlayer becomes HitPlayer, ApplyDamage.
    for (const std::string& call : Calls::log()) {
      if (std::find(seen.begin(), seen.end(), call) == seen.end()) seen.push_back(call);
    }
    EXPECT_EQ(seen, c.calls);
    EXPECT_EQ(w.ctx.log().count("error"), 0) << w.ctx.log().all();
  }
}

struct WeaponCase {
  gx::WeaponKind kind;
  std::string_view trigger;
  std::vector<std::string> calls;  // in order
};

TEST(CastAnimation, WeaponClipsCallTheWeaponAtTheirMoments) {
  using K = gx::WeaponKind;
  // The rifle's shot expects an empty list, so that a call from a clip that should make none is
  // caught as well.
  const std::vector<WeaponCase> cases = {
      {K::Pistol, param::kReload, {"PlayReload", "LoadMagazine"}},
      {K::Rifle, param::kReload, {"PlayReload", "LoadMagazine"}},
      {K::ShotGun, param::kShoot, {"DropShell"}},
      {K::ShotGun, param::kReload, {"PlayReload", "LoadMagazine"}},
      {K::Hand, param::kShoot, {"PlayShot"}},
      {K::Grenade, param::kShoot, {"SpawnGrenade", "ShowHandGrenade"}},
      {K::Launcher, param::kReload, {"PlayReload"}},
      {K::Rifle, param::kShoot, {}},
  };
  for (const WeaponCase& c : cases) {
    SCOPED_TRACE(std::string(gx::WeaponModel::design(c.kind).name) + " " + std::string(c.trigger));
    gx::test::CastWorld w;
    Object& source = w.cast.weapon(c.kind);
    source.add<Calls>();
    Object& gun = w.copy(source);
    w.ctx.frames(2);
    Calls::log().clear();
    gun.get<gx::Animator>()->setTrigger(c.trigger);
    w.ctx.simulate(2.0);
    // The whole list is compared, repeats included: one trigger must play the clip once, and a
    // second DropShell would fail here.
    EXPECT_EQ(Calls::log(), c.calls);
    // Two seconds are enough for each of these clips to finish and the weapon to return to rest.
    EXPECT_EQ(gun.get<gx::Animator>()->currentStateName(), "Ready");
    EXPECT_EQ(w.ctx.log().count("error"), 0) << w.ctx.log().all();
  }
}

// No Calls component is added here, so the figures have nothing from this test to answer their
// clips, and the log must still hold no errors.
TEST(CastAnimation, AFigureWithoutBehaviourPosesWithoutComplaint) {
  gx::test::CastWorld w;
  Object& car = w.copy(w.cast.car(gx::CarKind::Formula));
  // The driver is switched on by hand, so that his animator runs and can be checked.
  car.findChild("Man")->setActive(true);
  // Placed five units to the side, so the deer does not stand in the car.
  Object& deer = w.copy(w.cast.deer(), {5.f, 0.f, 0.f});
  deer.get<gx::Animator>()->setFloat(param::kSpeed, 8.f);
  w.ctx.simulate(1.0);
  EXPECT_EQ(deer.get<gx::Animator>()->currentStateName(), "Run");
  EXPECT_EQ(car.findChild("Man")->get<gx::Animator>()->currentStateName(), "Drive");
  EXPECT_EQ(w.ctx.log().count("error"), 0) << w.ctx.log().all();
}

}  // namespace
