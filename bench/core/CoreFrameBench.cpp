#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60.0;

// A prop that only holds data: the common case in a city scene.
class Idle : public gx::Component {
 public:
  int value = 0;
};

class Timed : public gx::Component {
 public:
  int fired = 0;
  void Fire() { ++fired; }
  static void defineOperations(gx::Operations<Timed>& ops) { ops.add("Fire", &Timed::Fire); }
};

gx::RuntimeConfig benchConfig() {
  gx::RuntimeConfig c;
  c.dataDir = std::filesystem::temp_directory_path() / "gx-core-bench";
  c.seed = 1;
  c.logToFile = false;
  return c;
}

// A headless frame of a scene with 10,000 idle components and 1,000 calls waiting far in
// the future; reported as a share of a 60 Hz frame.
void BM_IdleSceneFrame(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::Runtime rt(benchConfig());
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    gx::Object& o = rt.world().create("prop");
    o.add<Idle>();
  }
  for (int i = 0; i < 1000; ++i) {
    auto& t = rt.world().create("timer").add<Timed>();
    t.invoke("Fire", 3600.f + static_cast<float>(i));
  }
  rt.frame(1.f / 60.f);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) rt.frame(1.f / 60.f);
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  state.counters["percent_of_frame"] = 100.0 * ns / static_cast<double>(state.iterations()) / kFrameBudgetNs;
}
BENCHMARK(BM_IdleSceneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Scheduling one call and dispatching one call with n already pending: grows with log n.
void BM_ScheduleAndDispatch(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::Runtime rt(benchConfig());
  auto& t = rt.world().create("timer").add<Timed>();
  const int pending = static_cast<int>(state.range(0));
  for (int i = 0; i < pending; ++i) t.invoke("Fire", 1e6f + static_cast<float>(i));
  double now = 0.0;
  for (auto _ : state) {
    now += 1.0;
    // Due at once: one heap push and one heap pop among `pending` others.
    rt.scheduler().schedule(t, "Fire", *t.type().operations.find("Fire"), now, 0.f);
    rt.scheduler().runDue(now);
  }
  benchmark::DoNotOptimize(t.fired);
  state.SetComplexityN(pending);
}
BENCHMARK(BM_ScheduleAndDispatch)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace
