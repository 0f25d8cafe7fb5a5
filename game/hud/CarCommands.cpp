/*
 * Adds console commands that list the cars, take the player to a car's door, work the driving
 * controls and put up a look-round camera, plus a "car" state in JSON. registerAll is the way in;
 * its lambdas hand the arguments to the helpers above it. listCars and toCar both go through
 * cars() and doorOf(), so a name that is listed is one that "tp car" accepts. drive makes touches
 * on the screen controls instead of setting values on the car, so the input takes its usual path.
 * Managers are looked up again on each call, so no pointer is kept across scenes.
 */
#include "game/hud/CarCommands.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/Balance.h"
#include "engine/vehicle/DrivingAssist.h"
#include "engine/vehicle/FlipControl.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleEngine.h"
#include "game/director/GameManager.h"
#include "game/hud/DrivingScheme.h"
#include "game/hud/SteerPad.h"
#include "game/hud/UIManager.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
#include "game/vehicles/CamMove.h"
#include "game/vehicles/CameraControl.h"
#include "game/vehicles/CarCam.h"
#include "game/vehicles/MobileInput.h"
#include "game/vehicles/MobileInputGet.h"

namespace {

using gx::CommandResult;

// Fingers of the scripted pedals and wheel, clear of the platform's and the HUD commands'.
constexpr int kFingerBase = 300;

// Every car of the city, also the parked ones switched off while nobody sees them: going to
// one brings it back as it comes into view.
std::vector<MobileInputGet*> cars(gx::World& world) {
  std::vector<MobileInputGet*> out;
  // Looks at root objects only: a car placed under a parent is not found, nor is a tagged object
  // without MobileInputGet.
  for (const auto& o : world.roots()) {
    if (o->tag() != "Car") continue;
    if (auto* m = o->get<MobileInputGet>()) out.push_back(m);
  }
  return out;
}

// The kind of car: its template's name without the traffic's mark or the garage number.
std::string kindOf(std::string name) {
  // Two cuts, in this order: "Taxi_2_Traffic5" first becomes "Taxi_2", then "Taxi". The second cut
  // needs digits alone after the last underscore, so "Van_Old" stays whole.
  if (const auto cut = name.find("_Traffic"); cut != std::string::npos) name.resize(cut);
  const auto last = name.find_last_of('_');
  if (last != std::string::npos && last + 1 < name.size() &&
      name.find_first_not_of("0123456789", last + 1) == std::string::npos)
    name.resize(last);
  return name;
}

// A car without a "CDoor" child answers with its own position, so callers always get a point.
glm::vec3 doorOf(const MobileInputGet& car) {
  const gx::Object* door = car.object().findChild("CDoor");
  return door ? door->transform().position() : car.transform().position();
}

nlohmann::json vec(glm::vec3 v) { return {v.x, v.y, v.z}; }

// Yaw in degrees from the level part of the forward direction: 0 along +z, 90 along +x, -90 along
// -x.
float headingOf(glm::quat q) {
  const glm::vec3 f = gx::math::forward(q);
  return std::atan2(f.x, f.z) * gx::math::kRadToDeg;
}

std::optional<glm::vec2> at(gx::World& world, const char* name, float across = 0.f) {
  gx::Object* o = world.find(name);
  const gx::RectTransform* r = o ? o->get<gx::RectTransform>() : nullptr;
  if (!r) return std::nullopt;
  glm::vec2 local = (r->rectMin() + r->rectMax()) * 0.5f;
  local.x += across * r->size().x * 0.5f;
  return r->localToScreen(local);
}

CommandResult listCars(gx::World& world) {
  std::string out;
  for (MobileInputGet* m : cars(world)) {
    const auto* v = m->object().get<gx::Vehicle>();
    const glm::vec3 d = doorOf(*m);
    out += fmt::format("{} kind {} id {} door ({:.1f}, {:.1f}, {:.1f})\n", m->object().name(),
                       kindOf(m->object().name()), v ? v->id : -1, d.x, d.y, d.z);
  }
  return CommandResult::done(out.empty() ? "no cars" : out);
}

CommandResult toCar(gx::World& world, const std::string& which) {
  GameManager* gm = gx::need<GameManager>();
  PlayerController* pc = gm ? gm->player.get() : nullptr;
  if (!pc) return CommandResult::fail("tp car: no player in this scene");
  if (gm->InTheCar) return CommandResult::fail("tp car: get out of the car first");
  MobileInputGet* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (MobileInputGet* m : cars(world)) {
    const float d = glm::distance(doorOf(*m), pc->transform().position());
    // With "nearest" every car competes; with a name, the closest of the cars that share it wins.
    if ((which == "nearest" || m->object().name() == which) && d < bestDistance) {
      best = m;
      bestDistance = d;
    }
  }
  if (!best) return CommandResult::fail(fmt::format("tp car: no car \"{}\"", which));
  // Only the yaw is taken over, so a car on a slope or on its side does not tip the player.
  const float heading = headingOf(best->transform().rotation());
  pc->transform().setPositionAndRotation(doorOf(*best), gx::math::euler(0.f, heading, 0.f));
  // Time spent in the air before the move must not carry over to the new place.
  pc->airTime = 0.f;
  // Both yaw values are set, so that neither still holds the old direction.
  if (pc->look) pc->look->yaw = pc->look->fYaw = heading;
  return CommandResult::done(fmt::format("at the door of {}", best->object().name()));
}

CommandResult drive(gx::Runtime& rt, const gx::Console::Args& a) {
  constexpr const char* kUsage = "usage: drive accel|brake|steer|handbrake|boost VALUE";
  // The place in this list also picks the finger, from 300 for accel to 304 for boost, so several
  // controls can be held at once. A new entry belongs at the end if the others are to keep their
  // fingers.
  static const std::vector<std::pair<std::string, const char*>> controls{
      {"accel", "gasPedal"}, {"brake", "brakePedal"}, {"steer", "SteerPad"}, {"handbrake", "driftBtn"},
      {"boost", "nosButton"}};
  if (a.size() != 2) return CommandResult::fail(kUsage);
  const std::optional<float> value = gx::CommandArgs::real(a[1], "VALUE", -1.f, 1.f);
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].first != a[0]) continue;
    const int finger = kFingerBase + static_cast<int>(i);
    const bool steer = a[0] == "steer";
    // Only steering has a negative side; -0.5 for a pedal becomes 0, which lets go.
    const float v = steer ? std::clamp(*value, -1.f, 1.f) : std::clamp(*value, 0.f, 1.f);
    // The earlier touch is lifted first, so a repeated command replaces the hold, and a value of 0
    // has nothing left to do.
    rt.input().touchUp(finger);
    if (v == 0.f) return CommandResult::done();
    // On the strip, the place that asks for this much lock; anything else is held down.
    const float across = steer ? std::copysign(SteerPad::kDeadZone + std::abs(v) * (SteerPad::kFullLockAt - SteerPad::kDeadZone) + 0.01f, v) : 0.f;
    // For half lock, across is midway between the dead zone and the full-lock place, plus 0.01 so
    // that even a tiny value lands outside the dead zone; its sign gives the side. For the other
    // controls it is 0, the centre, so 0.3 and 1 press alike.
    const auto where = at(rt.world(), controls[i].second, across);
    if (!where) return CommandResult::fail(fmt::format("drive: the control \"{}\" is not shown", controls[i].second));
    // Nothing here lifts the touch afterwards: it stays down until the same control gets another
    // value or 0.
    rt.input().touchDown(finger, *where);
    return CommandResult::done();
  }
  return CommandResult::fail(kUsage);
}

// The desktop's look-round cameras, drawn over the game's own view until switched off.
CommandResult camera(gx::World& world, const gx::Console::Args& a) {
  constexpr const char* kUsage = "usage: camera orbit|fly|off";
  if (a.size() != 1) return CommandResult::fail(kUsage);
  // Runs before the word is looked at, so "off" needs nothing more and switching from orbit to fly
  // does not leave two cameras.
  for (const char* name : {"LookCamera", "FlyCamera"})
    if (gx::Object* old = world.find(name)) world.destroy(*old);
  if (a[0] == "off") return CommandResult::done();
  GameManager* gm = gx::need<GameManager>();
  // The car is chosen only while the player is in it, since carToDrive alone does not say that he
  // is; otherwise the player himself is the centre.
  gx::Object* around = gm && gm->InTheCar && gm->carToDrive ? &gm->carToDrive->object()
                       : gm && gm->player                   ? &gm->player->object()
                                                            : nullptr;
  if (!around) return CommandResult::fail("camera: nothing to look at in this scene");
  const glm::vec3 at = around->transform().position();
  if (a[0] == "orbit") {
    gx::Object& pivot = world.create("LookCamera");
    // The pivot stands 1 above the target, and the eye is its child, 1 higher and 7 behind, so
    // turning the pivot swings the eye round the target.
    pivot.transform().setPosition(at + glm::vec3(0.f, 1.f, 0.f));
    gx::Object& eye = world.create("LookCameraEye", &pivot);
    eye.transform().setLocalPosition({0.f, 1.f, -7.f});
    auto& c = eye.add<gx::Camera>();
    c.depth = 5.f;
    pivot.add<CarCam>();
    return CommandResult::done("drag to look round; camera off to stop");
  }
  if (a[0] == "fly") {
    gx::Object& eye = world.create("FlyCamera");
    // Starts 3 above the target and facing the same way; no parent is given, so the camera is not
    // tied to the target's movement.
    eye.transform().setPositionAndRotation(at + glm::vec3(0.f, 3.f, 0.f), around->transform().rotation());
    eye.add<gx::Camera>().depth = 5.f;
    eye.add<CamMove>();
    return CommandResult::done("the stick or WASD flies; camera off to stop");
  }
  return CommandResult::fail(kUsage);
}

// Gives an empty text if a link is missing: no UIManager, no CarControls or no DrivingScheme on
// it.
std::string schemeName() {
  const UIManager* ui = gx::need<UIManager>();
  const DrivingScheme* scheme = ui && ui->CarControls ? ui->CarControls->get<DrivingScheme>() : nullptr;
  return scheme ? DrivingPrefs::name(scheme->scheme()) : "";
}

// Answers in stages: null without a GameManager, the first few fields without a car, and the full
// set once carToDrive is there. carToDrive is reported whatever inCar says, so a reader who wants
// to know if the player is driving must look at inCar.
nlohmann::json carState() {
  GameManager* gm = gx::need<GameManager>();
  if (!gm) return nullptr;
  nlohmann::json j{{"inCar", gm->InTheCar}, {"carToDrive", gm->carToDrive ? gm->carToDrive->object().name() : ""}};
  if (gm->carCam) {
    j["camera"] = {{"angle", gm->carCam->angle == CameraAngle::Far ? "Far" : "FirstPerson"},
                   {"pos", vec(gm->carCam->transform().position())},
                   {"shown", gm->carCam->object().activeInHierarchy()}};
  }
  MobileInputGet* m = gm->carToDrive.get();
  if (!m) return j;
  gx::Object& car = m->object();
  const auto* v = car.get<gx::Vehicle>();
  const auto* engine = car.getInChildren<gx::VehicleEngine>(true);
  // Three answers: true or false for a component that is there, null for one the car lacks, so
  // that off and absent stay apart.
  auto on = [](const gx::Component* c) -> nlohmann::json { return c ? nlohmann::json(c->enabled()) : nlohmann::json(); };
  std::string driver = "none";
  if (m->man && m->man->activeSelf()) driver = "man";
  // Checked after the man, so "deer" is reported if both are active.
  if (m->deer && m->deer->activeSelf()) driver = "deer";
  // Without a Vehicle the id reads -1 and the speed 0; without an engine the gear reads 0, so a 0
  // alone does not prove that the part exists.
  j.update({{"name", car.name()},
            {"id", v ? v->id : -1},
            {"pos", vec(car.transform().position())},
            {"yaw", headingOf(car.transform().rotation())},
            {"speed", v ? v->speed() : 0.f},
            {"gear", engine ? engine->gear() : 0},
            {"steering", m->steering()},
            {"steerInput", m->setter ? m->setter->steer : 0.f},
            {"scheme", schemeName()},
            {"mobileInputOn", m->enabled()},
            {"assist", on(car.get<gx::DrivingAssist>())},
            {"flip", on(car.get<gx::FlipControl>())},
            {"follower", on(car.get<gx::AiFollower>())},
            {"stunt", on(car.get<gx::StuntDetector>())},
            {"balance", on(car.get<gx::Balance>())},
            {"driver", driver}});
  return j;
}

}  // namespace

// The lambdas hold rt by reference, so the runtime must live as long as its console can run them.
void CarCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.add("car", "list: the cars about (name, kind, id, door)", [&rt](const gx::Console::Args& a) {
    if (a.size() != 1 || a[0] != "list") return CommandResult::fail("usage: car list");
    return listCars(rt.world());
  });
  c.extend("tp", "car nearest|NAME: to a car's door", [&rt](const gx::Console::Args& a) -> std::optional<CommandResult> {
    // nullopt says the words are not meant for this extension. Once the first word is "car" it
    // answers itself, if only with the usage text.
    if (a.empty() || a[0] != "car") return std::nullopt;
    if (a.size() != 2) return CommandResult::fail("usage: tp car nearest|NAME");
    return toCar(rt.world(), a[1]);
  });
  c.add("drive", "accel|brake|steer|handbrake|boost VALUE: through the touch controls (0 lets go)",
        [&rt](const gx::Console::Args& a) { return drive(rt, a); });
  c.add("camera", "orbit|fly|off: a look-round camera about the car or the player, or a free flying one",
        [&rt](const gx::Console::Args& a) { return camera(rt.world(), a); });
  c.addState("car", carState);
}
