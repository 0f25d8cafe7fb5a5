#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/vehicle/AiFollower.h"
#include "game/population/AIManager.h"
#include "game/population/CarCuller.h"
#include "tests/engine/core/TempFolder.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The city with its street filled to `traffic` cars on the route and `parked` at the kerb:
// copies of the cars the spawners placed, the traffic spread round the loop halfway along its legs, the
// parked ones in rows beside the city's own.
struct Street {
  Street(const std::filesystem::path& data, int traffic, int parked) {
    gx::RuntimeConfig cfg;
    cfg.dataDir = data;
    cfg.seed = 1;
    cfg.logToFile = false;
    game = std::make_unique<Game>(cfg, Game::Host::Scripted);
    game->boot();
    for (int i = 0; i < 120 && rt().scenes().current() != 1; ++i) rt().frame(kFrame);
    rt().scenes().loadNow(2);
    // The spawners place their cars, and the parked ones make their proxies, as the city
    // starts.
    for (int i = 0; i < 30; ++i) rt().frame(kFrame);
    if (traffic > 0) fillTraffic(traffic);
    if (parked > 0) fillKerb(parked);
    for (int i = 0; i < 120; ++i) rt().frame(kFrame);
  }
  gx::Runtime& rt() { return game->runtime(); }

  void fillTraffic(int wanted) {
    AIManager& ai = *AIManager::Instance;
    const auto& route = ai.carTargets;
    std::vector<gx::Object*> made;
    for (const auto& car : ai.aiCars)
      if (car) made.push_back(car.get());
    if (made.empty() || route.size() < 3) return;
    const std::vector<gx::Object*> models = made;
    const size_t points = route.size() - 1;
    for (int k = static_cast<int>(made.size()); k < wanted; ++k) {
      const size_t at = static_cast<size_t>(k) * points / static_cast<size_t>(wanted);
      const glm::vec3 from = route[at], to = route[(at + 1) % points];
      const glm::vec3 d = to - from;
      const float heading = std::atan2(d.x, d.z) * gx::math::kRadToDeg;
      gx::Object& car = rt().world().instantiate(*models[static_cast<size_t>(k) % models.size()],
                                                 (from + to) * 0.5f + glm::vec3(0.f, 0.5f, 0.f), gx::math::euler(0.f, heading, 0.f));
      if (auto* follower = car.get<gx::AiFollower>()) follower->setTarget(to);
      ai.aiCars.emplace_back(car);
    }
  }

  void fillKerb(int wanted) {
    std::vector<gx::Object*> cars;
    for (const auto& root : rt().world().roots())
      if (const auto* culler = root->get<CarCuller>(); culler && culler->car) cars.push_back(culler->car.get());
    if (cars.empty()) return;
    const std::vector<gx::Object*> models = cars;
    for (int k = static_cast<int>(cars.size()); k < wanted; ++k) {
      const gx::Object& model = *models[static_cast<size_t>(k) % models.size()];
      const int row = 1 + k / static_cast<int>(models.size());
      const glm::vec3 along = model.transform().forward() * (6.5f * static_cast<float>(row));
      // A copy of a car its proxy has switched off starts off too: on, it makes its own proxy.
      rt().world().instantiate(model, model.transform().position() + along, model.transform().rotation()).setActive(true);
    }
  }

  std::unique_ptr<Game> game;
};

// A city frame on foot with its traffic and parked cars: the route, the proxies and their
// visibility, the cars switched on near the player. Arguments: traffic cars, parked cars
// (0, 0: as the city places them).
void BM_CityTrafficFrame(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::test::TempFolder folder;
  Street street(folder.path(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) street.rt().frame(kFrame);
  int traffic = 0, parked = 0, parkedOn = 0;
  for (const auto& root : street.rt().world().roots()) {
    if (const auto* culler = root->get<CarCuller>()) {
      ++parked;
      parkedOn += culler->car && culler->car->activeSelf();
    }
  }
  if (AIManager::Instance) traffic = static_cast<int>(AIManager::Instance->aiCars.size());
  state.counters["traffic"] = traffic;
  state.counters["parked"] = parked;
  state.counters["parkedOn"] = parkedOn;
}
BENCHMARK(BM_CityTrafficFrame)
    ->Args({0, 0})
    ->Args({30, 60})
    ->Args({60, 120})
    ->Args({120, 240})
    ->Unit(benchmark::kMillisecond);

}  // namespace
