/*
 * Turns snapshots of the console's state into counts of what the player did, by comparing each
 * snapshot with the one before. observe builds the new snapshot, keeps it in now_ and books an
 * event where a flag flips or a number changes; onFoot adds small movements up over many frames
 * until the player is still. It has to run once per frame: the jump limits are sizes per frame,
 * and a change that comes and goes between two calls is not seen.
 */
#include "app/PlaytestTally.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Console.h"

namespace {

// A stretch of walking or turning ends after this long without either.
constexpr double kStillSeconds = 0.5;
// Less than this is a shove or a wobble, not a walk or a look.
constexpr float kLeastWalk = 2.f;
constexpr float kLeastTurn = 3.f;
// More than this from one frame to the next is the game putting the player somewhere (out of
// a car, back from a revival), not the player moving.
constexpr float kMostStep = 3.f;
constexpr float kMostTurn = 45.f;
// Measured in a straight line from where the ride began, so circling near the start does not count
// as a drive.
constexpr float kLeastDrive = 10.f;

// These must match the names passed to add: report walks this list, so a kind missing here is
// counted but not reported.
const char* const kKinds[] = {"walked",      "looked",      "shot",       "threwGrenade", "grabbed",
                              "switchedWeapon", "boughtAmmo", "gotIntoCar", "drove",        "gotOutOfCar",
                              "openedMap",   "closedMap",   "openedPhone", "closedPhone",  "died",
                              "revived"};

glm::vec3 vec(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 3) return glm::vec3(0.f);
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The short way round, also for angles that have run past a full turn: 350 and 10 differ by 340,
// which becomes 20; 725 and 0 differ by 5.
float angleBetween(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.f);
  return d > 180.f ? 360.f - d : d;
}

}  // namespace

void PlaytestTally::add(const char* what, long n) { counts_[what] = counts_.value(what, 0L) + n; }

nlohmann::json PlaytestTally::report() const {
  nlohmann::json out = nlohmann::json::object();
  for (const char* kind : kKinds) out[kind] = counts_.value(kind, 0L);
  return out;
}

void PlaytestTally::observe(const gx::Console& console, double t) {
  // A copy, because now_ is overwritten below and onFoot needs both frames.
  const Seen before = now_;
  Seen s;
  const nlohmann::json player = console.section("player");
  const nlohmann::json loading = console.section("loading");
  s.inCity = console.section("scene") == 2 && !(loading.is_boolean() && loading.get<bool>()) && player.is_object();
  const nlohmann::json host = console.section("hostScreen");
  if (host.is_object()) s.hostScreen = host.value("kind", "");
  const nlohmann::json scale = console.section("timeScale");
  s.timeScale = scale.is_number() ? scale.get<double>() : 1.0;
  // Outside the city the fields below keep their defaults; the host's screen and the time scale
  // are read above, so they hold there too.
  if (s.inCity) {
    s.alive = player.value("alive", false);
    s.inCar = player.value("inCar", false);
    s.pos = vec(player["pos"]);
    s.yaw = player.value("yaw", 0.f);
    s.pitch = player.value("pitch", 0.f);
    const nlohmann::json weapon = console.section("weapon");
    if (weapon.is_object()) {
      s.weaponIndex = weapon.value("index", -1);
      s.weaponType = weapon.value("type", "");
      // Kept as a sum so that moving rounds from reserve into the gun changes nothing: 5 + 20 and
      // 12 + 13 are both 25.
      s.rounds = weapon.value("loaded", 0L) + weapon.value("ammo", 0L);
      s.grenades = weapon.value("grenades", 0L);
    }
    const nlohmann::json map = console.section("map");
    s.mapOpen = map.is_object() && map.value("open", false);
    const nlohmann::json phone = console.section("phone");
    s.phoneShown = phone.is_object() && phone.value("shown", false);
    const nlohmann::json grab = console.section("grab");
    s.holding = grab.is_object() && grab.value("holding", false);
    const nlohmann::json car = console.section("car");
    if (car.is_object() && car.contains("pos")) s.carPos = vec(car["pos"]);
  }
  // Stored before the early return, so the first frame back in the city finds before.inCity false
  // and is not compared with the city that was left.
  now_ = s;
  if (!s.inCity) return;
  if (before.inCity && before.alive && !s.alive) {
    add("died");
    diedAndWaiting_ = true;
  }
  // A flag rather than before.alive, since frames outside the city may lie between the death and
  // the revival.
  if (diedAndWaiting_ && s.alive) {
    add("revived");
    diedAndWaiting_ = false;
  }
  // Every other change counts only between two frames of the same city with a live player:
  // a revival builds the city anew, with its own weapons and view.
  if (!before.inCity || !before.alive || !s.alive) return;
  if (!before.inCar && s.inCar) {
    add("gotIntoCar");
    rideStart_ = s.carPos;
    rideCounted_ = false;
  }
  if (before.inCar && !s.inCar) add("gotOutOfCar");
  if (s.inCar && !rideCounted_ && glm::length(s.carPos - rideStart_) >= kLeastDrive) {
    add("drove");
    rideCounted_ = true;
  }
  if (!before.mapOpen && s.mapOpen) add("openedMap");
  if (before.mapOpen && !s.mapOpen) add("closedMap");
  if (!before.phoneShown && s.phoneShown) add("openedPhone");
  if (before.phoneShown && !s.phoneShown) add("closedPhone");
  if (!before.holding && s.holding) add("grabbed");
  if (s.grenades < before.grenades) add("threwGrenade", before.grenades - s.grenades);
  // Tested before the rounds, which belong to the weapon held: going from one with 90 to one with
  // 24 would otherwise read as 66 shots. An index of -1 means no weapon, and a change from or to
  // it counts as nothing.
  if (s.weaponIndex != before.weaponIndex && before.weaponIndex >= 0 && s.weaponIndex >= 0) {
    add("switchedWeapon");
  } else if (s.weaponIndex == before.weaponIndex && s.weaponType != "Grenade" && s.rounds < before.rounds) {
    add("shot", before.rounds - s.rounds);
  } else if (s.weaponIndex == before.weaponIndex && (s.rounds > before.rounds || s.grenades > before.grenades)) {
    // Only the shop's button adds rounds to a weapon in play.
    add("boughtAmmo");
  }
  if (!s.inCar && !before.inCar) onFoot(before, t);
}

// A walk or look is booked when it ends, not while it goes on. Thirty steps of 0.08 make a stretch
// of 2.4, counted as one walk once more than kStillSeconds have passed without a step.
void PlaytestTally::onFoot(const Seen& before, double t) {
  const glm::vec3 step = now_.pos - before.pos;
  // Height is left out, so falling is not walking.
  const float walked = std::hypot(step.x, step.z);
  if (walked > 0.01f && walked < kMostStep) {
    walkStretch_ += walked;
    // Holds the time of the last movement, from which the stillness is measured.
    walkStill_ = t;
  } else if (t - walkStill_ > kStillSeconds) {
    if (walkStretch_ >= kLeastWalk) add("walked");
    // Cleared even when too short to count, so that separate shoves never add up to a walk.
    walkStretch_ = 0.f;
  }
  // Yaw and pitch share one total: yaw from 359 to 1 with pitch from 10 to 13 is a turn of 5.
  const float turned = angleBetween(now_.yaw, before.yaw) + std::fabs(now_.pitch - before.pitch);
  if (turned > 0.05f && turned < kMostTurn) {
    turnStretch_ += turned;
    turnStill_ = t;
  } else if (t - turnStill_ > kStillSeconds) {
    if (turnStretch_ >= kLeastTurn) add("looked");
    turnStretch_ = 0.f;
  }
}
