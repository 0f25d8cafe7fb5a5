#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/Vehicle.h"

namespace {

constexpr float kStep = 0.02f;
constexpr double kFrameBudget = 1.0 / 60.0;
constexpr int kCars = 40;

// Forty cars on a floor, as in a busy stretch of the city: each one either driving laps
// between two points under its AI or parked.
struct Street {
  explicit Street(bool driving) {
    gx::Log::setEcho(false);
    dir = std::filesystem::temp_directory_path() / "gx-vehicle-bench";
    gx::RuntimeConfig cfg;
    cfg.dataDir = dir;
    cfg.seed = 1;
    cfg.logToFile = false;
    rt = std::make_unique<gx::Runtime>(cfg);
    rt->addSystem<gx::PhysicsWorld>(*rt);
    gx::Object& floor = rt->world().create("Floor");
    floor.transform().setPosition({0.f, -0.5f, 0.f});
    floor.add<gx::BoxCollider>().setSize({1000.f, 1.f, 1000.f});
    for (int i = 0; i < kCars; ++i) {
      const glm::vec3 at{(i % 8) * 12.f - 42.f, 0.4f, (i / 8) * 30.f - 60.f};
      gx::Object& car = gx::buildCar(rt->world(), "Car" + std::to_string(i), at);
      if (driving) {
        auto& ai = car.add<gx::AiFollower>();
        ai.arriveRadius = 0.f;  // never arrives: keeps driving towards a far point
        ai.setTarget(at + glm::vec3(std::sin(i * 0.7f) * 300.f, 0.f, 300.f));
      }
    }
    for (int i = 0; i < 150; ++i) rt->frame(kStep);  // settled and, if driving, under way
  }
  ~Street() {
    rt.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<gx::Runtime> rt;
};

void stepStreet(benchmark::State& state, bool driving) {
  Street street(driving);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    street.rt->frame(kStep);  // one physics step: the cars' hooks and the world's step
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perStep = seconds / static_cast<double>(state.iterations());
  state.counters["step_ms"] = perStep * 1e3;
  state.counters["share_of_16.7ms_%"] = perStep / kFrameBudget * 100.0;
}

void FortyCarsDriving(benchmark::State& state) { stepStreet(state, true); }
void FortyCarsParked(benchmark::State& state) { stepStreet(state, false); }

BENCHMARK(FortyCarsDriving)->Unit(benchmark::kMillisecond);
BENCHMARK(FortyCarsParked)->Unit(benchmark::kMillisecond);

}  // namespace
