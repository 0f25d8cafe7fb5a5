/*
 * Builds the animation state machines for people, deer, the player's bodies, drivers, the armchair
 * and weapons. Each public function describes parameters, states and transitions as data, has
 * AnimatorController make a controller of it, and keeps that in static storage for later calls.
 * Outside code steers by setting parameters, and clips answer with named events at set points.
 * Helpers make the looping and one-shot states, so the tables show mainly what differs.
 * Transitions name their target as a plain string, which must match a state of the same layer.
 */
#include "content/cast/CastAnimations.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "content/cast/CastParameters.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerData.h"

namespace gx {

using namespace cast;

namespace {

std::string s(std::string_view v) { return std::string(v); }

ConditionData is(std::string_view p, ConditionOp op, float value) { return {s(p), op, value}; }
// Gives only the name and leaves operator and value at their defaults. It serves for triggers and
// for bools that enter a state when they become true.
ConditionData set(std::string_view p) { return {s(p)}; }

// A clip that plays once and hands back to `next` at its end.
StateData once(std::string name, std::string pose, float duration, std::string next,
               std::vector<ClipEventData> events = {}) {
  // The way out has no condition, only an exit time of 1, the clip's end. Event times are
  // fractions of the clip as well: 0.5 in a clip of 0.45 seconds comes after 0.225 seconds.
  return {.name = std::move(name),
          .clip = {.pose = std::move(pose), .duration = duration, .loop = false, .events = std::move(events)},
          .transitions = {{.to = std::move(next), .exitTime = 1.f, .duration = 0.2f}}};
}

StateData loop(std::string name, std::string pose, float duration, std::vector<TransitionData> out = {},
               std::vector<ClipEventData> events = {}) {
  // A looping clip has no end to wait for, so a state with an empty `out` list is left only
  // through a transition from any state.
  return {.name = std::move(name),
          .clip = {.pose = std::move(pose), .duration = duration, .events = std::move(events)},
          .transitions = std::move(out)};
}

constexpr float kMoving = 0.1f;   // m/s: below it a person stands
constexpr float kRunning = 4.5f;  // m/s: above it a person runs
// The gap between 4.5 and 3.5 keeps someone at about 4 m/s in the gait they already have, instead
// of switching back and forth.
constexpr float kWalking = 3.5f;  // m/s: a runner slowing under it walks again
constexpr float kWalkPace = 2.f;  // m/s at which the walk cycles play at their length
constexpr float kRunPace = 7.f;   // the same for the run

AnimatorControllerData personData() {
  AnimatorControllerData d{.name = "person", .rig = RigKind::Humanoid};
  for (auto t : {param::kUseMobile, param::kSitNAim, param::kAngry, param::kHi, param::kDuck, param::kFight,
                 param::kTumble, param::kRun1, param::kRun2, param::kHit}) {
    d.parameters.push_back({s(t), ParameterType::Trigger});
  }
  // Style 1 is the default because Idle leads to a walk only for 1, 2 or 3. With 0 a slow person
  // would slide along in the idle pose.
  d.parameters.push_back({s(param::kWalk), ParameterType::Int, 1.f});
  // 0 means no dance: the transitions below look for 1 to 4.
  d.parameters.push_back({s(param::kDance), ParameterType::Int, 0.f});
  // These two are bools and not triggers because both values count: true enters Aim or HitPlayer,
  // and false is the condition for going back to Idle.
  d.parameters.push_back({s(param::kStand), ParameterType::Bool});
  d.parameters.push_back({s(param::kHitPlayer), ParameterType::Bool});
  d.parameters.push_back({s(param::kSpeed), ParameterType::Float});

  auto ev = [](float at, std::string_view op, std::optional<std::string> arg = std::nullopt) {
    return std::vector<ClipEventData>{{at, s(op), std::move(arg)}};
  };
  // A state takes a single event list, so this strings the one-event lists from ev together.
  auto join = [](std::vector<ClipEventData> a, const std::vector<ClipEventData>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };

  const TransitionData toIdle{.to = "Idle", .when = {is(param::kSpeed, ConditionOp::Less, kMoving)}, .duration = 0.2f};
  const TransitionData toRun{
      .to = "Run", .when = {is(param::kSpeed, ConditionOp::Greater, kRunning)}, .duration = 0.2f};
  auto walkFromIdle = [](std::string to, int style) {
    return TransitionData{.to = std::move(to),
                          .when = {is(param::kSpeed, ConditionOp::Greater, kMoving),
                                   is(param::kWalk, ConditionOp::Equals, static_cast<float>(style))},
                          .duration = 0.2f};
  };
  // Feet keep to the ground when the cycle runs with the speed over it: a cycle covers the
  // same distance however fast the person goes.
  auto paced = [&](StateData st, float pace) {
    // The playing rate is the speed parameter divided by the pace. With a walk pace of 2, a person
    // at 2 m/s plays the 1.1 second cycle at its own length and one at 1 m/s takes 2.2 seconds;
    // both cover 2.2 m per cycle.
    st.speed = 1.f / pace;
    st.speedParameter = s(param::kSpeed);
    return st;
  };
  auto walk = [&](std::string name, std::string pose) {
    StateData st = loop(std::move(name), std::move(pose), 1.1f, {toIdle, toRun});
    // The pose gets the speed as well, apart from the playing rate that paced sets.
    st.clip.poseInputs = {s(param::kSpeed)};
    return paced(std::move(st), kWalkPace);
  };

  LayerData base{.name = "Base"};
  // Run has no direct way to a walk: under 3.5 m/s it returns to Idle, where the style picks the
  // walk again. Hi and Tumble send their second event at 0.95, ahead of the exit at 1, so it goes
  // out before the state is left. Phone, SitAim, Angry, Duck and the dances have no exit of their
  // own.
  base.states = {
      loop("Idle", "idle", 3.f,
           {toRun, walkFromIdle("Walk", 1), walkFromIdle("WalkHappy", 2), walkFromIdle("WalkHurried", 3)}),
      walk("Walk", "walk"),
      walk("WalkHappy", "walkHappy"),
      walk("WalkHurried", "walkHurried"),
      paced(loop("Run", "run", 0.7f,
                 {toIdle, {.to = "Idle", .when = {is(param::kSpeed, ConditionOp::Less, kWalking)}, .duration = 0.3f}}),
            kRunPace),
      paced(loop("Flee", "run", 0.6f, {toIdle}), kRunPace),
      loop("Phone", "phone", 4.f),
      loop("SitAim", "sitAim", 3.f),
      loop("Angry", "angry", 2.f),
      loop("Dance1", "dance1", 2.f),
      loop("Dance2", "dance2", 2.f),
      loop("Dance3", "dance3", 2.f),
      loop("Dance4", "dance4", 2.f),
      loop("Duck", "duck", 2.f),
      once("Hi", "wave", 1.6f, "Idle",
           join(ev(0.f, param::kStopAgentEvent, "true"), ev(0.95f, param::kStopAgentEvent, "false"))),
      once("Fight", "fight", 0.6f, "Run"),
      once("Tumble", "tumble", 1.6f, "Idle",
           join(ev(0.f, param::kStopAgentAnimEvent, "1"), ev(0.95f, param::kStopAgentAnimEvent, "0"))),
      once("Hit", "hit", 0.5f, "Idle"),
      loop("HitPlayer", "hitPlayer", 0.8f,
           {{.to = "Idle", .when = {is(param::kHitPlayer, ConditionOp::Equals, 0.f)}, .duration = 0.2f}},
           join(ev(0.4f, param::kHitPlayerEvent), ev(0.45f, param::kApplyDamageEvent))),
      loop("Aim", "aimPistol", 1.2f,
           {{.to = "Idle", .when = {is(param::kStand, ConditionOp::Equals, 0.f)}, .duration = 0.2f}},
           ev(0.5f, param::kShootEvent)),
  };
  // Hit may enter itself, so a second blow within the half second starts the flinch again.
  // HitPlayer and Aim hang on bools that stay true; allowing the same there would keep restarting
  // their clips before the events at 0.4 to 0.5 are reached.
  base.anyState = {
      {.to = "Phone", .when = {set(param::kUseMobile)}, .duration = 0.3f},
      {.to = "SitAim", .when = {set(param::kSitNAim)}, .duration = 0.3f},
      {.to = "Angry", .when = {set(param::kAngry)}, .duration = 0.3f},
      {.to = "Hi", .when = {set(param::kHi)}, .duration = 0.2f},
      {.to = "Duck", .when = {set(param::kDuck)}, .duration = 0.2f},
      {.to = "Fight", .when = {set(param::kFight)}, .duration = 0.1f},
      {.to = "Tumble", .when = {set(param::kTumble)}, .duration = 0.1f},
      {.to = "Hit", .when = {set(param::kHit)}, .duration = 0.05f, .canTransitionToSelf = true},
      {.to = "Run", .when = {set(param::kRun1)}, .duration = 0.2f},
      {.to = "Flee", .when = {set(param::kRun2)}, .duration = 0.2f},
      {.to = "HitPlayer", .when = {set(param::kHitPlayer)}, .duration = 0.15f},
      {.to = "Aim", .when = {set(param::kStand)}, .duration = 0.2f},
  };
  // Makes one entry per dance: kDance = 3 leads to Dance3 from any other state. Setting it back to
  // 0 only stops new entries; a dance already playing goes on until another transition takes over.
  for (int dance = 1; dance <= 4; ++dance) {
    base.anyState.push_back({.to = "Dance" + std::to_string(dance),
                             .when = {is(param::kDance, ConditionOp::Equals, static_cast<float>(dance))},
                             .duration = 0.3f});
  }
  d.layers = {base};
  return d;
}

// A weapon's controller mainly keeps time: Ready waits, a trigger starts Shoot or Reload, and the
// events inside those clips tell when something has to happen. Changing a duration therefore also
// moves the events in it.
AnimatorControllerData weaponData(WeaponKind kind) {
  AnimatorControllerData d{
      .name = std::string(WeaponModel::design(kind).name),
      .parameters = {{s(param::kShoot), ParameterType::Trigger}, {s(param::kReload), ParameterType::Trigger}}};
  LayerData base{.name = "Base"};
  base.states.push_back({.name = "Ready", .clip = {.duration = 1.f}});
  switch (kind) {
    case WeaponKind::Hand:
      // The blow lands halfway through the swing, not when the button goes down.
      base.states.push_back(once("Shoot", "", 0.45f, "Ready", {{0.5f, s(param::kPlayShotEvent)}}));
      break;
    case WeaponKind::Grenade:
      // The clip lasts one second, so the grenade is spawned after 0.45 seconds and the one in the
      // hand is shown again after 0.9, once the throw is over.
      base.states.push_back(once("Shoot", "", 1.f, "Ready",
                                 {{0.45f, s(param::kSpawnGrenadeEvent)}, {0.9f, s(param::kShowHandGrenadeEvent)}}));
      break;
    case WeaponKind::ShotGun:
      // The shell drops 0.44 seconds after the shot, at 0.55 of 0.8 seconds.
      base.states.push_back(once("Shoot", "", 0.8f, "Ready", {{0.55f, s(param::kDropShellEvent)}}));
      break;
    case WeaponKind::Launcher:
      base.states.push_back(once("Shoot", "", 0.5f, "Ready"));
      // Sends only the reload event, after 0.15 seconds, and no event for loading the magazine.
      base.states.push_back(once("Reload", "", 1.5f, "Ready", {{0.1f, s(param::kPlayReloadEvent)}}));
      break;
    case WeaponKind::Rifle:
    case WeaponKind::Pistol:
    case WeaponKind::Count:
      base.states.push_back(once("Shoot", "", kind == WeaponKind::Rifle ? 0.1f : 0.2f, "Ready"));
      break;
  }
  // The launcher's magazine is loaded by the shooter's delayed call, the grenade has none.
  if (kind != WeaponKind::Launcher && kind != WeaponKind::Grenade && kind != WeaponKind::Hand) {
    // The magazine is loaded at 1, the very end: after 1.6 seconds for the shotgun and 1.2 for
    // rifle and pistol. A reload cut short before that does not send the event.
    base.states.push_back(once("Reload", "", kind == WeaponKind::ShotGun ? 1.6f : 1.2f, "Ready",
                               {{0.1f, s(param::kPlayReloadEvent)}, {1.f, s(param::kLoadMagazineEvent)}}));
  }
  // Replaces the 0.2 seconds that once sets for the blend back to Ready, which would last twice as
  // long as the rifle's whole shot of 0.1.
  for (auto& st : base.states) {
    for (auto& t : st.transitions) t.duration = 0.1f;
  }
  // Shoot may enter itself, so a trigger during a running shot starts the clip and its events from
  // the beginning.
  base.anyState = {{.to = "Shoot", .when = {set(param::kShoot)}, .canTransitionToSelf = true}};
  // Grenade and hand have no Reload state, so a transition to it would have no target. Their
  // kReload parameter is still declared.
  if (kind != WeaponKind::Grenade && kind != WeaponKind::Hand) {
    base.anyState.push_back({.to = "Reload", .when = {set(param::kReload)}});
  }
  d.layers = {base};
  return d;
}

}  // namespace

std::shared_ptr<const AnimatorController> CastAnimations::person() {
  // The static is filled on the first call, and everyone gets the same pointer. The controller is
  // const, so one person cannot change it for the others.
  static const auto controller = AnimatorController::build(personData());
  return controller;
}

std::shared_ptr<const AnimatorController> CastAnimations::deer() {
  static const auto controller = [] {
    AnimatorControllerData d{
        .name = "deer",
        .rig = RigKind::Deer,
        .parameters = {{s(param::kSpeed), ParameterType::Float}, {s(param::kJump), ParameterType::Trigger}}};
    const TransitionData toIdle{
        .to = "Idle", .when = {is(param::kSpeed, ConditionOp::Less, kMoving)}, .duration = 0.2f};
    LayerData base{.name = "Base"};
    // This deer walks and runs at a fixed playing rate, unlike the player's. It starts to run
    // above 5 m/s and walks again below 4, and it passes through Walk before it can stand.
    StateData walk =
        loop("Walk", "walk", 1.f,
             {toIdle, {.to = "Run", .when = {is(param::kSpeed, ConditionOp::Greater, 5.f)}, .duration = 0.2f}});
    walk.clip.poseInputs = {s(param::kSpeed)};
    base.states = {
        loop("Idle", "idle", 3.f,
             {{.to = "Walk", .when = {is(param::kSpeed, ConditionOp::Greater, kMoving)}, .duration = 0.2f}}),
        walk,
        loop("Run", "run", 0.6f,
             {{.to = "Walk", .when = {is(param::kSpeed, ConditionOp::Less, 4.f)}, .duration = 0.2f}}),
        once("Jump", "jump", 0.8f, "Idle"),
    };
    // The jump always ends in Idle after 0.8 seconds; a deer still moving goes on from there to
    // Walk.
    base.anyState = {{.to = "Jump", .when = {set(param::kJump)}, .duration = 0.1f}};
    d.layers = {base};
    return AnimatorController::build(d);
  }();
  return controller;
}

namespace {

// The player's bodies follow the stick, not a path: "manState" picks standing, walking or
// the leap, whatever state they are in.
std::vector<TransitionData> byManState(std::string_view self) {
  std::vector<TransitionData> out;
  for (const auto& [to, state] : {std::pair{"Idle", 0}, {"Walk", 1}, {"Jump", 2}}) {
    // A state needs no transition to itself. Run is skipped for 1 as well, since galloping also
    // counts as walking: with that entry the deer would fall back to Walk as soon as it began to
    // run. For "Run" the result is Idle on 0 and Jump on 2.
    if (self == to || (self == "Run" && state == 1)) continue;
    out.push_back({.to = to, .when = {is(param::kManState, ConditionOp::Equals, static_cast<float>(state))},
                   .duration = 0.15f});
  }
  return out;
}

constexpr float kDeerGallop = 6.f;  // m/s: above it the deer gallops
constexpr float kDeerTrot = 5.f;    // m/s: a galloping deer slowing under it walks again
// At these speeds the cycles play at their own length: a walk cycle covers 2.5 m in 1 second and a
// run cycle 5.4 m in 0.6 seconds.
constexpr float kDeerWalkPace = 2.5f;
constexpr float kDeerRunPace = 9.f;

}  // namespace

std::shared_ptr<const AnimatorController> CastAnimations::playerDeer() {
  static const auto controller = [] {
    AnimatorControllerData d{.name = "playerDeer",
                             .rig = RigKind::Deer,
                             .parameters = {{s(param::kManState), ParameterType::Int},
                                            {s(param::kSpeed), ParameterType::Float}}};
    auto paced = [](StateData st, float pace) {
      st.speed = 1.f / pace;
      st.speedParameter = s(param::kSpeed);
      return st;
    };
    StateData walk = paced(loop("Walk", "walk", 1.f, byManState("Walk")), kDeerWalkPace);
    // This is the only way into Run, so the speed decides on a gallop only while the state
    // parameter has the deer walking. After a leap it goes through Walk again.
    walk.transitions.push_back(
        {.to = "Run", .when = {is(param::kSpeed, ConditionOp::Greater, kDeerGallop)}, .duration = 0.2f});
    StateData run = paced(loop("Run", "run", 0.6f, byManState("Run")), kDeerRunPace);
    run.transitions.push_back(
        {.to = "Walk", .when = {is(param::kSpeed, ConditionOp::Less, kDeerTrot)}, .duration = 0.2f});
    LayerData base{.name = "Base"};
    // The leap lasts the second the jump button holds its flag.
    base.states = {loop("Idle", "idle", 3.f, byManState("Idle")), walk, run,
                   loop("Jump", "jump", 1.f, byManState("Jump"))};
    d.layers = {base};
    return AnimatorController::build(d);
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> CastAnimations::playerArms() {
  static const auto controller = [] {
    AnimatorControllerData d{.name = "playerArms", .parameters = {{s(param::kManState), ParameterType::Int}}};
    LayerData base{.name = "Base"};
    // There is no Run and no speed parameter here: the arms know only standing, walking and the
    // leap.
    base.states = {loop("Idle", "", 3.f, byManState("Idle")), loop("Walk", "", 0.7f, byManState("Walk")),
                   loop("Jump", "", 1.f, byManState("Jump"))};
    d.layers = {base};
    return AnimatorController::build(d);
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> CastAnimations::selfieBody() {
  static const auto controller = [] {
    // A dead zone around zero. At exactly 0.1 or -0.1 neither side's comparison holds, so the body
    // keeps the state it is in.
    constexpr float kPushed = 0.1f;
    AnimatorControllerData d{
        .name = "selfieBody", .rig = RigKind::Humanoid, .parameters = {{"walk", ParameterType::Float}}};
    LayerData base{.name = "Base"};
    const TransitionData forward{.to = "Walk", .when = {is("walk", ConditionOp::Greater, kPushed)}, .duration = 0.2f};
    const TransitionData back{.to = "Walk", .when = {is("walk", ConditionOp::Less, -kPushed)}, .duration = 0.2f};
    // Both conditions must hold, so the value lies between -0.1 and 0.1. The first alone would
    // also match -0.5 and stop someone walking backwards.
    const TransitionData stop{.to = "Idle",
                              .when = {is("walk", ConditionOp::Less, kPushed), is("walk", ConditionOp::Greater, -kPushed)},
                              .duration = 0.2f};
    base.states = {loop("Idle", "idle", 3.f, {forward, back}), loop("Walk", "walk", 1.f, {stop})};
    d.layers = {base};
    return AnimatorController::build(d);
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> CastAnimations::driver() {
  static const auto controller = [] {
    AnimatorControllerData d{
        .name = "driver",
        .rig = RigKind::Humanoid,
        .parameters = {{s(param::kDriverSpeed), ParameterType::Float}, {s(param::kDriverSteer), ParameterType::Float}}};
    StateData drive = loop("Drive", "drive", 1.f);
    // One endless state without transitions is enough, because the two inputs shape the pose
    // directly.
    drive.clip.poseInputs = {s(param::kDriverSpeed), s(param::kDriverSteer)};
    d.layers = {{.name = "Base", .states = {drive}}};
    return AnimatorController::build(d);
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> CastAnimations::pewChair() {
  static const auto controller = [] {
    // There is nothing to play here: the controller has no states and only holds the Lean flag for
    // other code to set and read.
    AnimatorControllerData d{.name = "pewChair", .parameters = {{"Lean", ParameterType::Bool}}};
    return AnimatorController::parametersOnly(std::move(d));
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> CastAnimations::weapon(WeaponKind kind) {
  static std::array<std::shared_ptr<const AnimatorController>, WeaponModel::kCount> made;
  // The enum value is the index, so Count must not be passed. Each kind is built when first asked
  // for.
  auto& slot = made[static_cast<size_t>(kind)];
  if (!slot) slot = AnimatorController::build(weaponData(kind));
  return slot;
}

std::shared_ptr<const AnimatorController> CastAnimations::pose(RigKind rig, const std::string& clip) {
  static std::map<std::pair<RigKind, std::string>, std::shared_ptr<const AnimatorController>> made;
  // The rig belongs to the key because the same clip name on a person and on a deer needs two
  // controllers.
  auto& slot = made[{rig, clip}];
  if (!slot) {
    AnimatorControllerData d{.name = "pose " + clip, .rig = rig};
    // The single state bears the clip's name and loops over 2 seconds, with no way out.
    d.layers = {{.name = "Base", .states = {loop(clip, clip, 2.f)}}};
    slot = AnimatorController::build(d);
  }
  return slot;
}

}  // namespace gx
