#include "app/PlaytestBot.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>

#include "app/QuitSignal.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr double kStuckSeconds = 30.0;
constexpr double kWarmUpSeconds = 60.0;
// Fingers of the bot's two thumbs and its taps, well away from the platform's and the
// console's.
constexpr int kStickFinger = 150;
constexpr int kLookFinger = 151;
constexpr int kTapFinger = 152;
// How far a turn may be off and still count as facing the way wanted, in degrees.
constexpr float kAimSlack = 6.f;
constexpr float kPi = 3.14159265f;

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// From a to b the short way round, in degrees.
float turnBetween(float a, float b) {
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

}  // namespace

PlaytestBot::PlaytestBot(gx::Runtime& runtime, float frameTime) : rt_(runtime), frameTime_(frameTime) {
  // The look turns by a drag's pixels times its sensitivity and the frame time; this is a
  // first guess, bettered by every drag.
  pixelsPerDegree_ = 1.f / (10.f * frameTime_);
}

double PlaytestBot::now() const { return rt_.time().unscaledTime(); }

float PlaytestBot::random(float lo, float hi) { return rt_.random().range(lo, hi); }

void PlaytestBot::step() {
  rt_.frame(frameTime_);
  ++frames_;
  if (QuitSignal::raised()) rt_.requestQuit();
  tally_.observe(rt_.console(), now());
  // An advert over the game is closed at once, as a player closes it; a video is watched
  // only when the bot asked for it.
  const std::string& host = tally_.seen().hostScreen;
  if (!host.empty() && !(host == "rewardedVideo" && wantVideo_)) {
    rt_.console().execute("host skip");
    tally_.observe(rt_.console(), now());
  }
  if (now() >= nextWatch_) {
    watch();
    nextWatch_ = now() + 1.0;
  }
}

bool PlaytestBot::playing() const { return !rt_.quitRequested() && rt_.time().time() < end_; }

// The player is up in the city and nothing stands over the game.
bool PlaytestBot::fine() const {
  const PlaytestTally::Seen& s = tally_.seen();
  return s.inCity && s.alive && s.hostScreen.empty() && s.timeScale > 0.0;
}

bool PlaytestBot::until(const std::function<bool()>& done, double seconds) {
  // Counted in frames, so a paused game cannot hold the bot for ever.
  const long most = std::max(1L, static_cast<long>(seconds / frameTime_));
  for (long i = 0; i < most && playing(); ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

std::optional<glm::vec2> PlaytestBot::centreOf(const std::string& element) const {
  gx::Object* o = rt_.world().findAny(element);
  const gx::RectTransform* r = o && o->activeInHierarchy() ? o->get<gx::RectTransform>() : nullptr;
  if (!r) return std::nullopt;
  return r->localToScreen((r->rectMin() + r->rectMax()) * 0.5f);
}

bool PlaytestBot::shown(const std::string& element) const { return centreOf(element).has_value(); }

bool PlaytestBot::tap(const std::string& element) {
  const auto at = centreOf(element);
  attempted_[element] = attempted_.value(element, 0) + 1;
  if (!at) {
    // A tap on nothing still takes the moment it takes, so no loop of taps stands still.
    step();
    return false;
  }
  rt_.input().touchDown(kTapFinger, *at);
  step();
  rt_.input().touchUp(kTapFinger);
  step();
  return true;
}

void PlaytestBot::drag(int finger, glm::vec2 from, glm::vec2 by, int frames) {
  rt_.input().touchDown(finger, from);
  step();
  for (int i = 1; i <= frames; ++i) {
    rt_.input().touchMove(finger, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
    step();
  }
  rt_.input().touchUp(finger);
  step();
}

void PlaytestBot::holdStick(glm::vec2 direction) {
  gx::Object* o = rt_.world().findAny("Joystick");
  const gx::RectTransform* r = o && o->activeInHierarchy() ? o->get<gx::RectTransform>() : nullptr;
  if (!r) return;
  const glm::vec2 centre = (r->rectMin() + r->rectMax()) * 0.5f;
  const float reach = (r->rectMax().x - r->rectMin().x) * 0.5f;
  if (!stickHeld_) {
    rt_.input().touchDown(kStickFinger, r->localToScreen(centre));
    step();
  }
  rt_.input().touchMove(kStickFinger, r->localToScreen(centre + direction * reach));
  stickHeld_ = true;
}

void PlaytestBot::releaseStick() {
  if (!stickHeld_) return;
  rt_.input().touchUp(kStickFinger);
  stickHeld_ = false;
}

bool PlaytestBot::turnTo(float yaw, float pitch) {
  const glm::vec2 screen = rt_.device().screen;
  for (int tries = 0; tries < 6 && fine() && !tally_.seen().inCar; ++tries) {
    const PlaytestTally::Seen& s = tally_.seen();
    const float dYaw = turnBetween(s.yaw, yaw), dPitch = pitch - s.pitch;
    if (std::fabs(dYaw) < kAimSlack && std::fabs(dPitch) < kAimSlack) return true;
    // Right turns start left of the middle, left turns right of it, so the finger stays on
    // the look side of the screen; a positive pitch looks down, so down is a drag down.
    // The lane between the middle and the buttons on the right holds no control a drag
    // could press by starting on it.
    const float most = 0.25f * screen.x;
    const glm::vec2 by(std::clamp(dYaw * pixelsPerDegree_, -most, most),
                       std::clamp(-dPitch * pixelsPerDegree_, -0.35f * screen.y, 0.35f * screen.y));
    const glm::vec2 from(dYaw > 0.f ? 0.37f * screen.x : 0.63f * screen.x, 0.5f * screen.y);
    const float yawBefore = s.yaw;
    drag(kLookFinger, from, by, 4);
    const float turned = turnBetween(yawBefore, tally_.seen().yaw);
    // Learn from what the drag did: the settings and the frame rate set the ratio.
    if (std::fabs(by.x) > 20.f && std::fabs(turned) > 2.f && (turned > 0.f) == (by.x > 0.f))
      pixelsPerDegree_ = std::clamp(std::fabs(by.x / turned), 0.2f, 50.f);
  }
  const PlaytestTally::Seen& s = tally_.seen();
  return std::fabs(turnBetween(s.yaw, yaw)) < kAimSlack && std::fabs(pitch - s.pitch) < kAimSlack;
}

bool PlaytestBot::turnToward(const glm::vec3& target) {
  const glm::vec3 to = target - (tally_.seen().pos + glm::vec3(0.f, 0.7f, 0.f));
  const float flat = std::hypot(to.x, to.z);
  if (flat < 0.2f) return true;
  return turnTo(std::atan2(to.x, to.z) * 180.f / kPi, -std::atan2(to.y, flat) * 180.f / kPi);
}

bool PlaytestBot::walkTo(const std::function<glm::vec3()>& where, float within, double seconds,
                         const std::function<bool()>& arrived) {
  const double giveUp = now() + seconds;
  double steerAt = 0.0, lastProgress = now();
  float closest = 1e9f;
  bool there = false;
  while (playing() && fine() && now() < giveUp) {
    const glm::vec3 p = tally_.seen().pos;
    const glm::vec3 target = where();
    const float left = std::hypot(target.x - p.x, target.z - p.z);
    if (left < within || (arrived && arrived())) {
      there = true;
      break;
    }
    if (left < closest - 0.5f) {
      closest = left;
      lastProgress = now();
    }
    if (now() - lastProgress > 3.0) {
      // Against a wall or a kerb: a jump, and a step aside.
      tap("JumpButton");
      holdStick({random(-1.f, 1.f), 0.3f});
      wait(0.7);
      lastProgress = now();
    }
    if (now() >= steerAt) {
      turnToward({target.x, p.y + 0.7f, target.z});
      steerAt = now() + 1.5;
    }
    holdStick({0.f, 1.f});
    step();
  }
  releaseStick();
  step();
  return there;
}

bool PlaytestBot::walkRoute(const glm::vec3& to, float within, double seconds, const std::function<bool()>& arrived) {
  // A player who knows the city takes the streets round the blocks in the way; the bot takes
  // the route the people's nav mesh gives, corner by corner, or the straight line without one.
  const gx::NavSystem* nav = rt_.system<gx::NavSystem>();
  const gx::NavPath route = nav && nav->mesh() ? nav->mesh()->findPath(tally_.seen().pos, to) : gx::NavPath{};
  if (!route.found || route.corners.empty()) return walkTo([to] { return to; }, within, seconds, arrived);
  const double giveUp = now() + seconds;
  for (const glm::vec3& corner : route.corners) {
    const bool last = &corner == &route.corners.back();
    const bool reached = walkTo([corner] { return corner; }, last ? within : 1.5f, std::max(1.0, giveUp - now()), arrived);
    if (arrived && arrived()) return true;
    if (!reached) return false;
  }
  return true;
}

bool PlaytestBot::selectWeapon(const std::string& type) {
  // Through the weapon arrows, as many presses as there are weapons at most.
  for (int i = 0; i < 8 && fine() && tally_.seen().weaponType != type; ++i) {
    if (!tap("WeaponNext")) return false;
    wait(0.3);
  }
  return tally_.seen().weaponType == type;
}

void PlaytestBot::wander() {
  const glm::vec3 p = tally_.seen().pos;
  const glm::vec3 to = p + glm::vec3(random(-40.f, 40.f), 0.f, random(-40.f, 40.f));
  walkTo([to] { return to; }, 1.5f, random(4.f, 12.f));
}

void PlaytestBot::lookAround() {
  const PlaytestTally::Seen& s = tally_.seen();
  turnTo(s.yaw + random(-150.f, 150.f), random(-30.f, 30.f));
}

void PlaytestBot::shoot() {
  // A gun with rounds, then the fire button held for a burst.
  for (int i = 0; i < 8 && fine() && (tally_.seen().weaponType == "Hand" || tally_.seen().weaponType == "Grenade" ||
                                        tally_.seen().rounds == 0);
       ++i) {
    if (!tap("WeaponNext")) return;
    wait(0.3);
  }
  holdFire(random(0.3f, 2.f));
}

void PlaytestBot::holdFire(double seconds, const std::function<bool()>& enough) {
  const auto at = centreOf("Firetouch");
  attempted_["Firetouch"] = attempted_.value("Firetouch", 0) + 1;
  if (!at) return step();
  rt_.input().touchDown(kTapFinger, *at);
  until(enough ? enough : [] { return false; }, seconds);
  rt_.input().touchUp(kTapFinger);
  step();
}

void PlaytestBot::switchWeapon() {
  tap(rt_.random().range(0, 2) ? "WeaponNext" : "WeaponPrev");
  wait(0.3);
}

void PlaytestBot::throwGrenade(bool atOwnFeet) {
  if (!selectWeapon("Grenade") || tally_.seen().grenades <= 0) return;
  if (atOwnFeet) {
    turnTo(tally_.seen().yaw, 90.f);
  } else {
    turnTo(tally_.seen().yaw + random(-60.f, 60.f), random(-20.f, 0.f));
  }
  wait(0.5);
  // Held until it leaves the hand: a tap shorter than the rate of fire throws nothing.
  const long before = tally_.seen().grenades;
  holdFire(1.5, [this, before] { return tally_.seen().grenades < before; });
  // The fuse: a grenade at the feet is meant to be felt.
  wait(atOwnFeet ? 4.0 : 0.5);
}

void PlaytestBot::useMap() {
  if (!tap("MiniMapFrame") || !until([this] { return tally_.seen().mapOpen; }, 1.0)) return;
  wait(random(0.5f, 2.f));
  tap("MapClose");
  until([this] { return !tally_.seen().mapOpen; }, 1.0);
}

void PlaytestBot::usePhone() {
  // The HUD's phone button brings it up; a look into one app and back, then the same button
  // puts it away.
  if (!tap("PhoneButton") || !until([this] { return tally_.seen().phoneShown; }, 1.0)) return;
  wait(random(0.5f, 1.5f));
  if (tap("CheatIcon") && until([this] { return shown("cheatAppBack"); }, 1.0)) {
    wait(random(0.3f, 1.f));
    tap("cheatAppBack");
    wait(0.3);
  }
  tap("PhoneButton");
  until([this] { return !tally_.seen().phoneShown; }, 1.5);
}

void PlaytestBot::buyAmmo() {
  // Rounds are sold for the gun in hand, at the shelf inside the gun shop: through its door
  // (under its sign), up to the shelf, and the button that comes up when it is in view.
  gx::Object* shelf = rt_.world().findWithTag("Ammo");
  gx::Object* sign = rt_.world().findAny("ShopSign");
  if (!shelf || !sign) return wander();
  if (tally_.seen().weaponType == "Hand" || tally_.seen().weaponType == "Grenade" || tally_.seen().weaponIndex < 0)
    if (!selectWeapon("Pistol")) return;
  glm::vec3 out = sign->transform().forward();
  out.y = 0.f;
  if (glm::length(out) < 0.1f) return;
  out = glm::normalize(out);
  glm::vec3 door = sign->transform().position();
  door.y = tally_.seen().pos.y;
  const glm::vec3 outside = door + out * 3.f, inside = door - out * 2.f;
  const glm::vec3 shelfAt = shelf->transform().position();
  glm::vec3 shelfFront = shelf->transform().forward();
  shelfFront.y = 0.f;
  const glm::vec3 stand = shelfAt + (glm::length(shelfFront) > 0.1f ? glm::normalize(shelfFront) * 1.8f : glm::vec3(0.f));
  if (outOfReach(shelfAt)) return wander();
  const auto inShop = [&] {
    return glm::dot(tally_.seen().pos - door, out) < -0.3f && glm::distance(tally_.seen().pos, shelfAt) < 12.f;
  };
  if (!inShop()) {
    // The doorway is not much wider than a player: lined up in front of it first, then the
    // door's own button while it is in view, if it is shut.
    walkRoute(outside, 1.5f, 150.f);
    if (glm::distance(tally_.seen().pos, outside) > 4.f || !walkTo([outside] { return outside; }, 0.3f, 5.f)) {
      if (fine()) outOfReach_.push_back(shelfAt);
      return;
    }
    openDoorAhead(door);
    walkTo([inside] { return inside; }, 0.8f, 10.f);
  }
  const auto inView = [this] { return shown("ammoButton"); };
  if (!walkRoute(stand, 0.8f, 15.f, inView) && !inView() && !inShop()) {
    if (fine()) outOfReach_.push_back(shelfAt);
    return;
  }
  const long before = tally_.seen().rounds;
  for (int tries = 0; tries < 3 && fine() && tally_.seen().rounds <= before; ++tries) {
    turnToward(shelfAt + glm::vec3(0.f, 1.f + 0.3f * static_cast<float>(tries), 0.f));
    wait(0.5);
    if (until([this] { return shown("ammoButton"); }, 1.0)) {
      tap("ammoButton");
      until([this, before] { return tally_.seen().rounds > before; }, 1.0);
    }
  }
  // Back out into the street the way it came.
  walkTo([inside] { return inside; }, 1.f, 10.f);
  walkTo([outside] { return outside; }, 1.5f, 10.f);
}

void PlaytestBot::openDoorAhead(const glm::vec3& door) {
  turnToward(door + glm::vec3(0.f, 0.5f, 0.f));
  wait(0.5);
  if (!until([this] { return shown("doorBtn"); }, 1.0)) return;
  tap("doorBtn");
  // It swings open over a moment.
  wait(1.5);
}

void PlaytestBot::grabSomething() {
  if (!selectWeapon("Hand")) return;
  // The nearest loose thing in the street that has not been out of reach before.
  const glm::vec3 p = tally_.seen().pos;
  const gx::Object* nearest = nullptr;
  float best = 80.f;
  for (const gx::Object* thing : rt_.world().findAllWithTag("Phzx")) {
    const glm::vec3 at = thing->transform().position();
    const float d = glm::distance(at, p);
    if (d < best && !outOfReach(at) && thing->activeInHierarchy()) {
      best = d;
      nearest = thing;
    }
  }
  if (!nearest) return wander();
  const glm::vec3 at = nearest->transform().position();
  if (!walkTo([at] { return at; }, 4.f, 25.f) && fine()) {
    outOfReach_.push_back(at);
    return;
  }
  for (int tries = 0; tries < 2 && fine() && !tally_.seen().holding; ++tries) {
    turnToward(at);
    // The view eases after the finger; the button follows what the settled view holds.
    wait(0.5);
    if (until([this] { return shown("grabBtn"); }, 1.0)) {
      tap("grabBtn");
      until([this] { return tally_.seen().holding; }, 1.0);
    }
  }
  if (!tally_.seen().holding) return;
  // Carried about for a moment, then let go with the same button.
  turnTo(tally_.seen().yaw + random(-90.f, 90.f), 0.f);
  wait(random(0.5f, 2.f));
  tap("grabBtn");
  wait(0.3);
}

bool PlaytestBot::outOfReach(const glm::vec3& at) const {
  return std::any_of(outOfReach_.begin(), outOfReach_.end(), [&](const glm::vec3& o) { return glm::distance(o, at) < 1.f; });
}

void PlaytestBot::driveACar() {
  const glm::vec3 p = tally_.seen().pos;
  gx::Object* nearest = nullptr;
  float best = 120.f;
  for (gx::Object* door : rt_.world().findAllWithTag("CDoor")) {
    // A parked car waits for the player; one in traffic is only caught by luck.
    const gx::Object* car = door->parent();
    const bool moving = car && car->name().find("_Traffic") != std::string::npos;
    const glm::vec3 at = door->transform().position();
    const float d = glm::distance(at, p) + (moving ? 60.f : 0.f);
    if (d < best && !outOfReach(at) && door->activeInHierarchy()) {
      best = d;
      nearest = door;
    }
  }
  if (!nearest) return wander();
  const gx::Ref<gx::Object> door(nearest);
  const glm::vec3 first = nearest->transform().position();
  walkTo([door, first] { return door ? door->transform().position() : first; }, 1.f, 60.f,
         [this] { return shown("driveButton"); });
  if (!shown("driveButton")) return;
  tap("driveButton");
  if (!until([this] { return tally_.seen().inCar; }, 1.5)) return;
  // A player reaches for the pedals a moment after the driving controls come up.
  wait(0.3);
  // Pedal and wheel, now and then the nitrous or the handbrake. A car nose to a wall backs
  // out first: the brake pedal reverses a car that stands. One
  // that goes neither way is left for another.
  bool backOut = false;
  int stood = 0;
  for (int leg = 0, legs = rt_.random().range(2, 5); leg < legs && stood < 2 && fine() && tally_.seen().inCar; ++leg) {
    const glm::vec3 from = tally_.seen().carPos;
    rt_.console().execute(fmt::format("drive {} {}", backOut ? "brake" : "accel", random(0.5f, 1.f)));
    rt_.console().execute(fmt::format("drive steer {}", random(-1.f, 1.f)));
    const float roll = random(0.f, 100.f);
    if (roll < 15.f && !backOut) rt_.console().execute("drive boost 1");
    if (roll > 85.f) rt_.console().execute("drive handbrake 1");
    wait(random(2.f, 5.f));
    for (const char* control : {"accel", "brake", "boost", "handbrake"}) rt_.console().execute(fmt::format("drive {} 0", control));
    const bool moved = glm::distance(from, tally_.seen().carPos) >= 3.f;
    stood = moved ? 0 : stood + 1;
    backOut = !backOut && !moved;
  }
  if (stood >= 2) outOfReach_.push_back(first);
  rt_.console().execute("drive steer 0");
  leaveTheCar();
}

void PlaytestBot::dieAndRevive() {
  // The quickest death a player can give himself is his own grenade at his feet; without
  // grenades, what gets a player killed in this city: shooting at people until the police
  // come armed, then standing up to them.
  const double giveUp = now() + 150.0;
  while (playing() && fine() && !tally_.seen().inCar && now() < giveUp) {
    if (selectWeapon("Grenade") && tally_.seen().grenades > 0) {
      throwGrenade(true);
      continue;
    }
    if (tally_.seen().rounds == 0 || tally_.seen().weaponType == "Grenade") selectWeapon(rt_.random().range(0, 2) ? "Pistol" : "Hand");
    const glm::vec3 p = tally_.seen().pos;
    const gx::Object* nearest = nullptr;
    float best = 80.f;
    for (const gx::Object* person : rt_.world().findAllWithTag("PPL")) {
      const float d = glm::distance(person->transform().position(), p);
      if (d < best && d > 0.5f && person->activeInHierarchy()) {
        best = d;
        nearest = person;
      }
    }
    if (!nearest) {
      wander();
      continue;
    }
    const glm::vec3 at = nearest->transform().position();
    const bool fists = tally_.seen().weaponType == "Hand";
    if (best > (fists ? 2.f : 12.f)) walkTo([at] { return at; }, fists ? 1.5f : 10.f, 10.f);
    if (!fine()) break;
    turnToward(nearest->transform().position() + glm::vec3(0.f, 0.3f, 0.f));
    holdFire(0.6);
  }
}

void PlaytestBot::revive() {
  // The game-over panel, its revive button, then the host's video watched to the end.
  if (!until([this] { return shown("ReviveButton"); }, 6.0)) return;
  wait(1.0);
  wantVideo_ = true;
  tap("ReviveButton");
  if (until([this] { return tally_.seen().hostScreen == "rewardedVideo"; }, 3.0)) {
    rt_.console().execute("host watch");
    until([this] { return tally_.seen().inCity && tally_.seen().alive; }, 60.0);
  }
  wantVideo_ = false;
}

std::vector<PlaytestBot::Goal> PlaytestBot::notYetAchieved() const {
  struct Shows {
    Goal goal;
    const char* achievement;
  };
  const Shows shows[] = {{Goal::Walk, "walked"},      {Goal::Look, "looked"},         {Goal::Shoot, "shot"},
                         {Goal::SwitchWeapon, "switchedWeapon"}, {Goal::Grenade, "threwGrenade"},
                         {Goal::Map, "closedMap"},    {Goal::Phone, "closedPhone"},   {Goal::BuyAmmo, "boughtAmmo"},
                         {Goal::Grab, "grabbed"},     {Goal::Drive, "gotOutOfCar"},
                         {Goal::Drive, "drove"},      {Goal::Die, "revived"}};
  std::vector<Goal> out;
  for (const Shows& s : shows)
    if (tally_.count(s.achievement) == 0) out.push_back(s.goal);
  return out;
}

void PlaytestBot::leaveTheCar() {
  for (int tries = 0; tries < 3 && fine() && tally_.seen().inCar; ++tries) {
    rt_.console().execute("drive brake 1");
    wait(1.5);
    rt_.console().execute("drive brake 0");
    tap("driveButton");
    until([this] { return !tally_.seen().inCar; }, 1.5);
  }
}

void PlaytestBot::pursue(Goal goal) {
  // Everything but driving is done on foot.
  if (goal != Goal::Drive) leaveTheCar();
  const char* names[] = {"walk", "look", "shoot", "switchWeapon", "grenade", "map", "phone", "buyAmmo", "grab", "drive", "die"};
  goals_[names[static_cast<int>(goal)]] = goals_.value(names[static_cast<int>(goal)], 0) + 1;
  switch (goal) {
    case Goal::Walk: return wander();
    case Goal::Look: return lookAround();
    case Goal::Shoot: return shoot();
    case Goal::SwitchWeapon: return switchWeapon();
    case Goal::Grenade: return throwGrenade(false);
    case Goal::Map: return useMap();
    case Goal::Phone: return usePhone();
    case Goal::BuyAmmo: return buyAmmo();
    case Goal::Grab: return grabSomething();
    case Goal::Drive: return driveACar();
    case Goal::Die: return dieAndRevive();
    case Goal::Count: return;
  }
}

void PlaytestBot::problem(std::string what) {
  gx::Log::error("bot: " + what);
  problems_.push_back(fmt::format("{:.1f} s: {}", rt_.time().time(), what));
}

void PlaytestBot::watch() {
  const PlaytestTally::Seen& s = tally_.seen();
  if (!s.inCity) {
    lastMoved_ = now();
    // A revival builds the city anew.
    outOfReach_.clear();
    return;
  }
  if (!finite(s.pos)) {
    problem("the player's position is not finite");
    return;
  }
  int bad = 0;
  for (const auto& root : rt_.world().roots()) {
    for (gx::RigidBody* body : root->getAllInChildren<gx::RigidBody>()) {
      if (!finite(body->object().transform().position()) || !finite(body->velocity())) {
        if (bad++ == 0) problem(fmt::format("body \"{}\" has a position or speed that is not finite", body->object().name()));
      }
    }
  }
  // Stuck: the stick held forward for 30 s without getting anywhere.
  const glm::vec3 here = s.inCar ? s.carPos : s.pos;
  if (glm::distance(here, lastPos_) > 0.5f || !stickHeld_ || !s.alive) {
    lastPos_ = here;
    lastMoved_ = now();
    stuckReported_ = false;
  } else if (now() - lastMoved_ > kStuckSeconds && !stuckReported_) {
    stuckReported_ = true;
    problem(fmt::format("stuck at ({:.1f}, {:.1f}, {:.1f}): walking for {:.0f} s without moving", here.x, here.y, here.z,
                        kStuckSeconds));
  }
}

nlohmann::json PlaytestBot::play(double minutes) {
  const double begun = residentMb();
  end_ = 1e300;
  // The player's way in: boot, the title screen, then the game through the loading screen.
  for (int i = 0; i < 180 && rt_.scenes().current() != 1; ++i) step();
  rt_.console().execute("progress game");
  if (!until([this] { return tally_.seen().inCity; }, 180.0)) {
    problem("the city never finished loading");
    return {{"problems", problems_}};
  }
  const double start = rt_.time().time();
  end_ = start + minutes * 60.0;
  double memoryStart = residentMb();
  bool warmedUp = false;
  // Each goal once first, in an order that leaves dying for last, then by chance.
  const Goal firstRound[] = {Goal::Walk, Goal::Look,    Goal::Shoot, Goal::SwitchWeapon, Goal::Grenade, Goal::Map,
                             Goal::Phone, Goal::BuyAmmo, Goal::Grab, Goal::Drive,        Goal::Die};
  size_t next = 0;
  const long mostFrames = static_cast<long>(minutes * 60.0 / frameTime_ * 4.0) + 5000;
  while (playing() && frames_ < mostFrames) {
    const long framesBefore = frames_;
    const PlaytestTally::Seen& s = tally_.seen();
    if (!s.inCity) {
      // A revival reloads the city; wait it out as a player would.
      step();
    } else if (!s.alive) {
      revive();
      step();
    } else if (!s.hostScreen.empty()) {
      // An advert over the game: closed, as a player closes it.
      rt_.console().execute("host skip");
      step();
    } else if (shown("TutorialClose") || shown("stuntHelpClose") || shown("GiftTake") || shown("ResumeButton")) {
      // Help over the game, the new player's gift or the pause menu: closed (the gift taken)
      // the way a player does.
      for (const char* close : {"TutorialClose", "stuntHelpClose", "GiftTake", "ResumeButton"})
        if (shown(close)) tap(close);
      wait(0.5);
    } else if (s.inCar) {
      leaveTheCar();
      step();
    } else if (next < std::size(firstRound)) {
      pursue(firstRound[next++]);
    } else if (const auto missing = notYetAchieved(); !missing.empty() && random(0.f, 100.f) < 40.f) {
      // What has not worked yet is tried again, as a player keeps at what he came to do.
      pursue(missing[static_cast<size_t>(rt_.random().range(0, static_cast<int>(missing.size())))]);
    } else {
      const float roll = random(0.f, 100.f);
      // Dying takes a few seconds and a reload: about once every few minutes of play.
      const Goal g = roll < 22.f   ? Goal::Walk
                     : roll < 36.f ? Goal::Look
                     : roll < 52.f ? Goal::Shoot
                     : roll < 62.f ? Goal::SwitchWeapon
                     : roll < 69.f ? Goal::Grenade
                     : roll < 74.f ? Goal::Map
                     : roll < 78.f ? Goal::Phone
                     : roll < 81.f ? Goal::BuyAmmo
                     : roll < 87.f ? Goal::Grab
                     : roll < 98.f ? Goal::Drive
                                   : Goal::Die;
      pursue(g);
      if (random(0.f, 100.f) < 15.f) tap("JumpButton");
    }
    // Whatever came to nothing, the game goes on.
    if (frames_ == framesBefore) step();
    // Memory is measured once the city has settled: caches, pools and the font atlas fill
    // in the first minute.
    if (!warmedUp && rt_.time().time() - start >= std::min(kWarmUpSeconds, minutes * 30.0)) {
      warmedUp = true;
      memoryStart = residentMb();
    }
  }
  releaseStick();
  const double memoryEnd = residentMb();
  const double growth = memoryStart > 0.0 ? (memoryEnd - memoryStart) / memoryStart * 100.0 : 0.0;
  if (minutes >= 30.0 && growth > 5.0)
    problem(fmt::format("memory grew {:.1f} % ({:.0f} MB to {:.0f} MB)", growth, memoryStart, memoryEnd));
  // A manager the city has but a call found missing did nothing a player could see.
  for (const std::string& missing : rt_.world().promised().reported()) problem("a manager was missing: " + missing);
  return {{"minutes", (rt_.time().time() - start) / 60.0},
          {"frames", frames_},
          {"seed", rt_.random().seed()},
          {"memoryMb", {{"atBoot", begun}, {"start", memoryStart}, {"end", memoryEnd}, {"growthPercent", growth}}},
          {"achieved", tally_.report()},
          {"goals", goals_},
          {"taps", attempted_},
          {"problems", problems_}};
}
