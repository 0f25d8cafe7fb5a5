#include <benchmark/benchmark.h>

#include <memory>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "tests/engine/core/TempFolder.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The whole game headless, in the menu, ready to open the city.
struct Menu {
  explicit Menu(const std::filesystem::path& data) {
    gx::RuntimeConfig cfg;
    cfg.dataDir = data;
    cfg.seed = 1;
    cfg.logToFile = false;
    game = std::make_unique<Game>(cfg, Game::Host::Scripted);
    game->boot();
    for (int i = 0; i < 120 && rt().scenes().current() != 1; ++i) rt().frame(kFrame);
  }
  gx::Runtime& rt() { return game->runtime(); }
  // Every piece of the build in one go, as "scene 2" does; the background load spreads the
  // same work over frames.
  void openCity() {
    rt().scenes().loadNow(2);
    rt().frame(kFrame);
  }
  std::unique_ptr<Game> game;
};

// Cold: the nav mesh is baked; warm: it comes from the data folder's cache.
void BM_CitySceneLoad(benchmark::State& state) {
  gx::Log::setEcho(false);
  const bool warm = state.range(0) == 1;
  auto folder = std::make_unique<gx::test::TempFolder>();
  if (warm) Menu(folder->path()).openCity();
  for (auto _ : state) {
    state.PauseTiming();
    if (!warm) folder = std::make_unique<gx::test::TempFolder>();
    Menu menu(folder->path());
    state.ResumeTiming();
    menu.openCity();
    state.PauseTiming();
    menu.game.reset();
    state.ResumeTiming();
  }
  state.SetLabel(warm ? "nav cache warm" : "nav cache cold");
}
BENCHMARK(BM_CitySceneLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the city with nobody in it yet: physics steps, visibility over every
// renderer, the null renderer.
void BM_CityFrame(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::test::TempFolder folder;
  Menu menu(folder.path());
  menu.openCity();
  for (int i = 0; i < 60; ++i) menu.rt().frame(kFrame);
  for (auto _ : state) menu.rt().frame(kFrame);
  state.counters["objects"] = static_cast<double>(menu.rt().world().liveObjectCount());
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMillisecond);

}  // namespace
