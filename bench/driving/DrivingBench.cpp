#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/vehicles/MobileInput.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/CityRun.h"

namespace {

constexpr float kFrame = gx::test::CityRun::kFrame;
constexpr double kBudgetMs = 1000.0 / 60.0;

// The city headless with the player driving flat out down the street he starts in, the
// chase camera following, and `cars` cars about him: the city's own, then traffic driving
// the same way and parked cars along the kerbs up to the count. One iteration is a whole
// frame: the car, the camera's ray and line test, the traffic, people, physics and the HUD.
void BM_CityDriving(benchmark::State& state) {
  gx::Log::setEcho(false);
  const int wanted = static_cast<int>(state.range(0));
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !gm->player || !AIManager::Instance || gm->garageCars.empty()) {
    state.SkipWithError("the city has no director, player or cars");
    return;
  }
  rt.console().execute("button TutorialClose click");
  rt.console().execute("tp car nearest");
  city.frames(20);
  gm->EnterOrExitCar();
  if (!gm->InTheCar) {
    state.SkipWithError("the player could not get in");
    return;
  }
  gx::Object& mine = gm->carToDrive->object();
  const glm::vec3 at = mine.transform().position();
  const glm::vec3 ahead = gx::math::forward(mine.transform().rotation());
  const glm::vec3 side = gx::math::right(mine.transform().rotation());

  auto about = [&] {
    int n = 0;
    for (gx::Object* o : rt.world().findAllWithTag("Car"))
      if (o->get<gx::Vehicle>() && glm::distance(o->transform().position(), at) < 200.f) ++n;
    return n;
  };
  std::vector<gx::Object*> traffic;
  for (auto& car : AIManager::Instance->aiCars)
    if (car) traffic.push_back(car.get());
  for (int i = 0; about() < wanted; ++i) {
    const float along = 15.f + 12.f * static_cast<float>(i / 2);
    if (i % 2 == 0 && !traffic.empty()) {
      gx::Object& copy = rt.world().instantiate(*traffic[static_cast<size_t>(i / 2) % traffic.size()],
                                                at + ahead * along + side * 3.f, mine.transform().rotation());
      if (auto* ai = copy.get<gx::AiFollower>()) ai->setTarget(at + ahead * (along + 400.f) + side * 3.f);
    } else {
      const gx::Object& kind = *gm->garageCars[static_cast<size_t>(i) % gm->garageCars.size()];
      rt.world().instantiate(kind, at + ahead * along - side * 6.f, mine.transform().rotation()).setActive(true);
    }
  }
  if (MobileInput* touch = gm->carToDrive->setter.get()) touch->SetAccel(1.f);
  city.frames(120);

  for (auto _ : state) rt.frame(kFrame);
  const auto* v = mine.get<gx::Vehicle>();
  state.counters["cars"] = about();
  state.counters["speed"] = v ? v->speed() : 0.f;
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetMs / 1000.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CityDriving)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
