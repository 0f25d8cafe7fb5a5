// One physics step of a busy street: loose props, dead pedestrians and parked cars.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr double kFrameMs = 1000.0 / 60.0;

struct Street {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gx-physics-bench-" + std::to_string(getpid()));
  std::unique_ptr<gx::Runtime> rt;
  std::vector<gx::RigidBody*> props;
  std::vector<gx::Object*> people;

  explicit Street(bool peopleDead = true) {
    gx::Log::setEcho(false);
    gx::RuntimeConfig cfg;
    cfg.dataDir = dir;
    cfg.seed = 1;
    cfg.logToFile = false;
    rt = std::make_unique<gx::Runtime>(cfg);
    rt->addSystem<gx::PhysicsWorld>(*rt);
    gx::World& w = rt->world();
    gx::Random& rnd = rt->random();

    gx::Object& ground = w.create("Ground");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    ground.add<gx::BoxCollider>().setSize({200.f, 1.f, 200.f});

    for (int i = 0; i < 300; ++i) {
      gx::Object& o = w.create("Prop" + std::to_string(i));
      o.setTag("Phzx");
      o.transform().setPosition({rnd.range(-60.f, 60.f), rnd.range(0.5f, 6.f), rnd.range(-60.f, 60.f)});
      if (i % 3 == 0) {
        o.add<gx::SphereCollider>().setRadius(0.3f);
      } else {
        o.add<gx::BoxCollider>().setSize({0.6f, 0.6f, 0.6f});
      }
      props.push_back(&o.add<gx::RigidBody>());
      props.back()->setMass(5.f);
    }
    for (int i = 0; i < 15; ++i) {
      gx::Object& man = w.create("Man" + std::to_string(i));
      man.transform().setPosition({-40.f + 6.f * static_cast<float>(i), 0.2f, 70.f});
      gx::buildHumanoidRagdoll(man).setDead(peopleDead);
      people.push_back(&man);
    }
    for (int i = 0; i < 40; ++i) {
      gx::Object& car = w.create("Car" + std::to_string(i));
      car.setTag("Car");
      car.transform().setPosition({-80.f + 4.f * static_cast<float>(i), 0.8f, -75.f});
      car.add<gx::BoxCollider>().setSize({1.9f, 1.5f, 4.5f});
      car.add<gx::RigidBody>().setMass(1200.f);
    }
    // Let everything land and settle, as a street looks most of the time.
    for (int i = 0; i < 300; ++i) rt->frame(kStep);
  }
  ~Street() {
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void report(benchmark::State& state, double totalMs) {
  double perStep = totalMs / static_cast<double>(state.iterations());
  state.counters["step_ms"] = perStep;
  state.counters["frame_pct"] = 100.0 * perStep / kFrameMs;
}

void run(benchmark::State& state, bool keepAwake, bool peopleDead = true) {
  Street street(peopleDead);
  auto* physics = street.rt->system<gx::PhysicsWorld>();
  double totalMs = 0.0;
  for (auto _ : state) {
    if (keepAwake) {
      for (gx::RigidBody* rb : street.props) rb->wakeUp();
    }
    if (!peopleDead) {
      // Walking people: animation moves every bone, and their kinematic bodies follow.
      for (gx::Object* man : street.people) man->transform().translate({0.f, 0.f, 0.02f});
    }
    auto t0 = std::chrono::steady_clock::now();
    street.rt->frame(kStep);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["awake"] = static_cast<double>(physics->awakeBodyCount());
  report(state, totalMs);
}

// 300 props, 15 ragdolls (165 bones) and 40 cars, at rest.
void BM_StreetStepAtRest(benchmark::State& state) { run(state, false); }
// The same with every prop kept awake, as after an explosion in the middle of it.
void BM_StreetStepPropsAwake(benchmark::State& state) { run(state, true); }
// The same at rest, but the fifteen people alive and walking.
void BM_StreetStepPeopleWalking(benchmark::State& state) { run(state, false, false); }

}  // namespace

BENCHMARK(BM_StreetStepAtRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetStepPropsAwake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetStepPeopleWalking)->Unit(benchmark::kMillisecond);
// The same steps a fixed number of times, for instruction counts under callgrind: 501 steps
// less 1 are five hundred.
BENCHMARK(BM_StreetStepAtRest)->Name("CountedStreetStepAtRest")->Iterations(1);
BENCHMARK(BM_StreetStepAtRest)->Name("CountedStreetStepAtRest")->Iterations(501);
BENCHMARK(BM_StreetStepPropsAwake)->Name("CountedStreetStepPropsAwake")->Iterations(1);
BENCHMARK(BM_StreetStepPropsAwake)->Name("CountedStreetStepPropsAwake")->Iterations(501);
