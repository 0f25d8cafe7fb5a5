#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/city/CityPlan.h"
#include "content/cityscene/CityScene.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/population/AIManager.h"
#include "game/population/Car_AI.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/CityRun.h"

namespace {

constexpr float kFrame = gx::test::CityRun::kFrame;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr float kAtSpeed = 15.f;      // m/s the car must hold, or the frame measured is no drive
constexpr float kRunUpSeconds = 3.f;   // with the pedal down before the measure starts
constexpr int kMeasuredFrames = 300;   // 5 s of driving, all of it inside the street ahead
constexpr float kBehind = 20.f;        // m of the street behind the car that count as about it
constexpr float kFirstAhead = 18.f;    // m to the first car placed ahead

// The street the car stands in, as the city's plan lays it out: where it runs, and the
// lanes beside the car's own, across the street from its centre line.
struct Street {
  glm::vec3 ahead{0.f};  // along the car's heading, level
  glm::vec3 across{0.f};  // the plan's +offset direction
  float centre = 0.f;    // the centre line's coordinate across the street
  float carAlong = 0.f;  // the car's place along the street
  float endAhead = 0.f;  // metres of street ahead of the car
  float halfWidth = 0.f;
  std::vector<gx::CityPlan::Lane> lanes;
  float carOffset = 0.f;  // the car's offset across the street

  glm::vec3 at(float along, float offset, float y) const {
    const glm::vec3 a = ahead * along + across * (centre + offset);
    return {a.x, y, a.z};
  }
  float alongOf(glm::vec3 p) const { return glm::dot(p, ahead); }
  float offsetOf(glm::vec3 p) const { return glm::dot(p, across) - centre; }
};

bool streetOf(const gx::Object& car, Street& out) {
  const gx::CityScene* scene = gx::CityScene::Instance.get();
  if (!scene || !scene->plan) return false;
  const glm::vec3 p = car.transform().position();
  const glm::vec3 f = gx::math::forward(car.transform().rotation());
  for (const gx::CityPlan::Road& road : scene->plan->roads) {
    const bool eastWest = road.axis == gx::CityPlan::Axis::EastWest;
    if (!road.area.contains({p.x, p.z}, 0.5f)) continue;
    const glm::vec3 axis = eastWest ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 0.f, 1.f);
    const float along = glm::dot(f, axis);
    if (std::abs(along) < 0.9f) continue;
    out.ahead = along > 0.f ? axis : -axis;
    out.across = eastWest ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(1.f, 0.f, 0.f);
    out.centre = road.coord;
    out.carAlong = out.alongOf(p);
    out.endAhead = along > 0.f ? road.to - out.carAlong : -road.from - out.carAlong;
    out.halfWidth = road.width * 0.5f;
    out.lanes = road.lanes;
    out.carOffset = out.offsetOf(p);
    return true;
  }
  return false;
}

// The city headless with the player driving flat out down the street he starts in, the
// chase camera following, among `cars` cars on that street: the player's own and the city's,
// then traffic both ways in the lanes beside his and cars parked at the far kerb, up to the
// count. He gets there the player's way: to the nearest car's door, F, his finger on the
// accelerator. One iteration is a whole frame: the car, the chase camera's ground probe and
// wall test, the traffic and its culling, people, physics and the HUD.
void BM_CityDriving(benchmark::State& state) {
  gx::Log::setEcho(false);
  const int wanted = static_cast<int>(state.range(0));
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  gx::Console& console = rt.console();
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !gm->player || !AIManager::Instance || AIManager::Instance->aiCars.empty()) {
    state.SkipWithError("the city has no director, player or traffic");
    return;
  }
  // A first start opens the tutorial over the game; the player closes it.
  bool closed = false;
  for (int i = 0; i < 300 && !closed; ++i) {
    city.frames(1);
    closed = console.execute("button TutorialClose click").ok;
  }
  city.frames(6);
  if (!closed || !console.execute("tp car nearest").ok) {
    state.SkipWithError("no tutorial to close, or no car to walk to");
    return;
  }
  city.frames(20);
  rt.input().keyDown(gx::Key::F);
  city.frames(3);
  rt.input().keyUp(gx::Key::F);
  city.frames(10);
  if (!gm->InTheCar || !gm->carToDrive) {
    state.SkipWithError("the player could not get in with F at the car's door");
    return;
  }
  gx::Object& mine = gm->carToDrive->object();
  Street street;
  if (!streetOf(mine, street)) {
    state.SkipWithError("the player's car stands in no street of the plan");
    return;
  }
  const float y = mine.transform().position().y + 0.3f;
  const float reach = std::min(street.endAhead - 40.f, 260.f);
  if (reach < 150.f) {
    state.SkipWithError(fmt::format("only {:.0f} m of street ahead of the car", street.endAhead).c_str());
    return;
  }

  // The placement range: the street from a little behind the car to the last car placed.
  auto inRange = [&](glm::vec3 p) {
    const float along = street.alongOf(p) - street.carAlong;
    return along > -kBehind && along < reach + 5.f && std::abs(street.offsetOf(p)) < street.halfWidth + 1.f;
  };
  // Every car there, switched on or not: one its proxy switched off is about all the same.
  auto about = [&](bool onlyOn) {
    int n = 0;
    for (const auto& o : rt.world().roots())
      if (o->tag() == "Car" && o->get<gx::Vehicle>() && inRange(o->transform().position()) && (!onlyOn || o->activeSelf()))
        ++n;
    return n;
  };

  // Traffic both ways in the lanes that are not the car's own, parked cars at the kerb across.
  std::vector<const gx::CityPlan::Lane*> ways;
  const gx::CityPlan::Lane* farKerb = nullptr;
  for (const gx::CityPlan::Lane& lane : street.lanes) {
    if (std::abs(lane.offset - street.carOffset) < lane.width * 0.5f + 0.8f) continue;
    if (!farKerb || std::abs(lane.offset) > std::abs(farKerb->offset) ||
        (std::abs(lane.offset) == std::abs(farKerb->offset) && (lane.offset > 0.f) != (street.carOffset > 0.f)))
      farKerb = &lane;
    ways.push_back(&lane);
  }
  if (ways.size() > 1) std::erase(ways, farKerb);
  if (ways.empty() || !farKerb) {
    state.SkipWithError("the street has no lane beside the car's");
    return;
  }
  const float kerb = farKerb->offset + (farKerb->offset > 0.f ? 1.f : -1.f) * (farKerb->width * 0.5f - 1.3f);
  std::vector<gx::Object*> traffic;
  for (const auto& car : AIManager::Instance->aiCars)
    if (car) traffic.push_back(car.get());
  std::vector<std::pair<gx::AiFollower*, glm::vec3>> destinations;
  const int have = about(false);
  const int toPlace = std::max(0, wanted - have);
  const float spacing = toPlace > 0 ? (reach - kFirstAhead) / std::max(1.f, std::ceil(toPlace / 3.f)) : 0.f;
  for (int i = 0; i < toPlace; ++i) {
    const float along = street.carAlong + kFirstAhead + spacing * static_cast<float>(i / 3) + 4.f * static_cast<float>(i % 3);
    if (i % 3 == 2) {
      // At the far kerb, facing the way that side drives.
      const gx::Object& kind = *gm->garageCars[static_cast<size_t>(i) % gm->garageCars.size()];
      const float heading = farKerb->direction * (street.ahead.x + street.ahead.z) > 0.f ? 0.f : 180.f;
      const glm::quat turn = mine.transform().rotation() * gx::math::euler(0.f, heading, 0.f);
      rt.world().instantiate(kind, street.at(along, kerb, y), turn).setActive(true);
      continue;
    }
    const gx::CityPlan::Lane& lane = *ways[static_cast<size_t>(i / 3 + i % 3) % ways.size()];
    const bool sameWay = lane.direction * (street.ahead.x + street.ahead.z) > 0.f;
    const glm::quat turn = mine.transform().rotation() * gx::math::euler(0.f, sameWay ? 0.f : 180.f, 0.f);
    gx::Object& copy = rt.world().instantiate(*traffic[static_cast<size_t>(i) % traffic.size()],
                                              street.at(along, lane.offset, y), turn);
    AIManager::Instance->aiCars.emplace_back(copy);
    // Straight down its lane to the street's end: the route would turn it across the
    // player's lane at the first junction with a marker, and the frame measured be a crash.
    if (auto* route = copy.get<Car_AI>()) route->setEnabled(false);
    if (auto* follower = copy.get<gx::AiFollower>())
      destinations.emplace_back(follower, street.at(sameWay ? street.carAlong + street.endAhead : street.carAlong - 200.f, lane.offset, 0.f));
  }
  city.frames(1);
  for (auto& [follower, to] : destinations) follower->setTarget(to);
  const int placed = about(false);
  if (placed != wanted) {
    state.SkipWithError(fmt::format("{} cars on the street, not {}", placed, wanted).c_str());
    return;
  }

  // The finger on the accelerator, as a player drives.
  if (!console.execute("drive accel 1").ok) {
    state.SkipWithError("the accelerator is not on the screen");
    return;
  }
  city.frames(static_cast<int>(kRunUpSeconds / kFrame));
  const auto* v = mine.get<gx::Vehicle>();
  const float runUp = v ? v->speed() : 0.f;
  if (runUp < kAtSpeed) {
    state.SkipWithError(fmt::format("the car does {:.1f} m/s after {} s with the pedal down", runUp, kRunUpSeconds).c_str());
    return;
  }
  const int onAtStart = about(true);

  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) rt.frame(kFrame);
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;

  const float end = v->speed();
  if (end < kAtSpeed) {
    state.SkipWithError(fmt::format("the car slowed to {:.1f} m/s while measured (a crash?)", end).c_str());
    return;
  }
  state.counters["cars"] = placed;
  state.counters["carsOn"] = onAtStart;
  state.counters["speed"] = end;
  // Of the 16.7 ms a frame has at 60 frames a second, in per cent.
  state.counters["budgetPct"] = 100.0 * spent.count() / static_cast<double>(state.iterations()) / kBudgetMs;
}
BENCHMARK(BM_CityDriving)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->Repetitions(3);

}  // namespace
