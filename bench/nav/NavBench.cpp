#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/nav/CityGrid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"

namespace gx {
namespace {

constexpr float kCitySize = 600.f;
constexpr uint32_t kPedestrian = navAreaBit(NavArea::Pavement) | navAreaBit(NavArea::Crossing);

// A folder for the run's cache files, gone when the run ends.
std::filesystem::path scratch() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("gx-nav-bench-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

const NavGeometry& city() {
  static const NavGeometry g = bench::cityGrid(kCitySize);
  return g;
}

void BM_BakeCity(benchmark::State& state) {
  NavBuildSettings settings;
  settings.threads = static_cast<int>(state.range(0));
  NavMeshBuilder builder(settings);
  int tiles = 0, polys = 0;
  for (auto _ : state) {
    auto mesh = builder.build(city());
    tiles = mesh->tileCount();
    polys = mesh->polyCount();
  }
  state.counters["tiles"] = tiles;
  state.counters["polys"] = polys;
  state.counters["triangles"] = static_cast<double>(city().triangleCount());
}
BENCHMARK(BM_BakeCity)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Startup with an unchanged city: hash the geometry, read and check the file, load the tiles.
void BM_LoadCityFromCache(benchmark::State& state) {
  NavMeshBuilder builder;
  const auto file = scratch() / "city.navcache";
  builder.bake(city(), file);
  bool cached = true;
  for (auto _ : state) {
    auto result = builder.bake(city(), file);
    cached &= result.fromCache;
    benchmark::DoNotOptimize(result.mesh.get());
  }
  if (!cached) state.SkipWithError("the cache was not used");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_LoadCityFromCache)->Unit(benchmark::kMillisecond);

// A traffic car's or a chaser's long route, corner to corner of the city, planned whole.
void BM_PlanAcrossCity(benchmark::State& state) {
  NavMeshBuilder builder;
  auto mesh = builder.bake(city(), scratch() / "city.navcache").mesh;
  const uint32_t mask = static_cast<uint32_t>(state.range(0));
  float length = 0.f;
  for (auto _ : state) {
    NavPath path = mesh->findPath({63, 0, 3}, {587, 0, 587}, mask);
    if (!path.found) {
      state.SkipWithError("no route across the city");
      return;
    }
    length = path.length();
  }
  state.counters["metres"] = length;
}
BENCHMARK(BM_PlanAcrossCity)->ArgName("mask")->Arg(kPedestrian)->Arg(kNavAllAreas)->Unit(benchmark::kMicrosecond);

// One physics step of a crowd of wandering pedestrians: the crowd update, the write-back to
// their objects, and the new short hops of those who arrived, as the game hands them out.
void BM_CrowdStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Log::setEcho(false);
  RuntimeConfig cfg;
  cfg.dataDir = scratch() / "data";
  cfg.seed = 1;
  cfg.logToFile = false;
  Runtime rt(cfg);
  NavSystem& nav = rt.addSystem<NavSystem>(rt, NavSystemConfig{.maxAgents = count});
  nav.setMeshSource(city(), NavBuildSettings{}, "city.navcache");
  const NavMesh& mesh = *nav.mesh();
  Random random(7);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < count; ++i) {
    Object& o = rt.world().create("walker");
    auto start = mesh.randomPoint(random, kPedestrian);
    if (!start) {
      state.SkipWithError("no pavement in the city");
      return;
    }
    o.transform().setPosition(*start);
    NavAgent& a = o.add<NavAgent>();
    a.setAreaMask(kPedestrian);
    a.setSpeed(random.range(1.5f, 2.5f));
    agents.push_back(&a);
  }
  auto retarget = [&] {
    for (NavAgent* a : agents) {
      if (a->hasPath() && a->remainingDistance() >= 1.f) continue;
      if (auto p = mesh.randomPointNear(a->transform().position(), 40.f, random, kPedestrian)) a->setDestination(*p);
    }
  };
  retarget();
  // Let the crowd spread out before measuring.
  for (int i = 0; i < 50; ++i) nav.physicsStep(0.02f);
  int step = 0;
  for (auto _ : state) {
    if (++step % 5 == 0) retarget();  // every 0.1 s, as the wanderers ask
    nav.physicsStep(0.02f);
  }
  state.counters["active"] = nav.activeAgentCount();
  Log::setEcho(true);
}
BENCHMARK(BM_CrowdStep)->ArgName("agents")->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gx
