#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "app/Game.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchControls.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/support/BuyTheRifle.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time of every thread of the process: the game's and the software rasteriser's, which
// the wall clock of a loaded machine hides.
double processCpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

#if __has_include(<valgrind/callgrind.h>)
void zeroInstructionCounts() { CALLGRIND_ZERO_STATS; }
void dumpInstructionCounts() { CALLGRIND_DUMP_STATS_AT("measured frames"); }
#else
void zeroInstructionCounts() {}
void dumpInstructionCounts() {}
#endif

// The real city in a window, reached as a player reaches it, drawn by the GL renderer: with
// SDL's offscreen driver and Mesa's software rasteriser (LP_NUM_THREADS sets its threads) it
// stands in for a small phone's GPU.
struct WindowedCity {
  gx::test::TempFolder folder;
  std::unique_ptr<gx::SdlWindow> window;
  std::unique_ptr<Game> game;
  gx::Renderer* renderer = nullptr;

  bool open(glm::ivec2 size, int quality, bool shadows, std::string* error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = gx::SdlWindow::open({"bench", size, false, false}, error);
    if (!window) {
      *error = "no window: " + *error;
      return false;
    }
    gx::RuntimeConfig cfg;
    cfg.dataDir = folder.path();
    cfg.seed = 1;
    cfg.logToFile = false;
    cfg.headless = false;
    cfg.device.screen = cfg.device.fullScreenResolution = window->size();
    game = std::make_unique<Game>(cfg, Game::Host::Scripted);
    renderer = &gx::addRenderer(rt(), [w = window.get()] { return w->drawableSize(); });
    game->boot();
    for (int i = 0; i < 120 && rt().scenes().current() != 1; ++i) frame(kFrame);
    // Chosen in the menu's settings, as a player does: the city applies the stored ones
    // when it starts, so anything set on the device before that is undone.
    static const char* const kQualityButtons[] = {"QualityLow", "QualityMedium", "QualityHigh"};
    rt().console().execute("ui tap SettingsButton");
    for (int i = 0; i < 10; ++i) frame(kFrame);
    rt().console().execute(std::string("ui tap ") + kQualityButtons[std::clamp(quality - 6, 0, 2)]);
    for (int i = 0; i < 3; ++i) frame(kFrame);
    rt().console().execute(std::string("ui set ShadowsToggle ") + (shadows ? "on" : "off"));
    for (int i = 0; i < 3; ++i) frame(kFrame);
    rt().scenes().loadNow(2);
    for (int i = 0; i < 30; ++i) frame(kFrame);
    if (rt().device().qualityLevel != quality || rt().device().shadows != shadows) {
      *error = "the menu's settings did not take";
      return false;
    }
    // The first page of the tutorial waits for a tap, as a new player's would.
    rt().console().execute("ui tap TutorialClose");
    for (int i = 0; i < 30; ++i) frame(kFrame);
    return true;
  }
  gx::Runtime& rt() { return game->runtime(); }
  void frame(float dt) {
    rt().frame(dt);
    window->swap();
  }
  // Wanted level five, a row of people blown up into ragdolls, the rifle held down while the
  // officers close in: what a long fight leaves on screen.
  bool shootOut() {
    gx::test::buyTheRifle(rt(), [this](int n) {
      for (int i = 0; i < n; ++i) frame(kFrame);
    });
    GameManager* gm = GameManager::Instance.get();
    Shooter* shooter = Shooter::of(gm ? gm->player.get() : nullptr);
    if (!shooter || !shooter->Firetouch || !shooter->selectWeapon(static_cast<int>(WeaponType::Rifle))) return false;
    if (PlayerController* player = gm->player.get()) player->health = INT32_MAX / 2;
    for (int i = 0; i < 5; ++i) gm->WantedLevelUp();
    rt().console().execute("people gather 10");
    frame(kFrame);

    gx::Object* player = rt().world().findWithTag("Player");
    if (!player) return false;
    const glm::vec3 p = player->transform().position() + player->transform().forward() * 8.f;
    rt().console().execute("explode " + std::to_string(p.x) + " " + std::to_string(p.y - 0.9f) + " " + std::to_string(p.z));
    shooter->Firetouch->pressed = true;
    for (int i = 0; i < 300; ++i) {
      shooter->CurrentGun->loadedBullets = shooter->CurrentGun->magSize;
      frame(1.f / 30.f);
    }
    shooter->Firetouch->pressed = false;
    // The rifle's kick has tipped the view to the ground; look back down the street.
    const glm::vec3 at = player->transform().position();
    rt().console().execute("teleport " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z) + " 0 0");
    for (int i = 0; i < 30; ++i) frame(kFrame);

    // The first page of the tutorial waits for a tap, as a new player's would.
    rt().console().execute("ui tap TutorialClose");
    for (int i = 0; i < 30; ++i) frame(kFrame);
    return true;
  }
};

// The city at 1280x720 as a benchmark measures it, after the fight if asked; false (the
// benchmark skipped with the reason) when it cannot be had.
bool openCity(WindowedCity& city, benchmark::State& state, bool fought, int quality, bool shadows) {
  std::string error;
  if (!city.open({1280, 720}, quality, shadows, &error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  if (fought && !city.shootOut()) {
    state.SkipWithError("the city has no player with a rifle");
    return false;
  }
  return true;
}

// Frames a second of the whole windowed game (rules, visibility, shadow map, scene, HUD,
// swap) at the start of the city and after a wanted-5 fight, with the draw calls and
// triangles of the last frame and the process's resident memory at the end.
void CityDrawn(benchmark::State& state) {
  gx::Log::setEcho(false);
  const bool fought = state.range(0) != 0;
  WindowedCity city;
  if (!openCity(city, state, fought, static_cast<int>(state.range(1)), state.range(2) != 0)) return;
  // GX_BENCH_SHOTS=DIR keeps a picture of what was measured, to look at.
  if (const char* dir = std::getenv("GX_BENCH_SHOTS")) {
    const std::string name = std::string(dir) + "/city-" + (fought ? "fought" : "start") + "-q" +
                             std::to_string(state.range(1)) + (state.range(2) ? "-shadows" : "") + ".png";
    city.rt().console().execute("screenshot " + name);
    city.frame(kFrame);
    city.frame(kFrame);
  }
  glFinish();
  const double cpuStart = processCpuMs();
  zeroInstructionCounts();
  for (auto _ : state) city.frame(kFrame);
  glFinish();
  dumpInstructionCounts();
  const double cpuMs = processCpuMs() - cpuStart;
  const gx::RenderStats& s = city.renderer->stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["visible"] = s.visibleRenderers;
  // How often each pixel was shaded (1 would be no overdraw at all), and the shadow map's
  // depth writes in millions.
  state.counters["scene_fragments_per_pixel"] = static_cast<double>(s.sceneFragments) / (1280.0 * 720.0);
  state.counters["shadow_fragments_m"] = static_cast<double>(s.shadowFragments) * 1e-6;
  state.counters["rss_mb"] = residentMb();
  state.counters["all_threads_ms"] = cpuMs / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.SetLabel(fought ? "after a wanted-5 fight" : "start");
}
BENCHMARK(CityDrawn)
    ->ArgNames({"fought", "quality", "shadows"})
    ->Args({0, 8, 1})
    ->Args({1, 8, 1})
    ->Args({0, 6, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
// For instruction counts, where the wall clock of a busy machine cannot tell a few per cent
// apart: under valgrind --tool=callgrind the counts of every thread, the rasteriser's
// included, are zeroed before the measured frames and dumped after them (the dump whose
// trigger is "measured frames"), so that dump holds twenty frames and nothing else.
BENCHMARK(CityDrawn)->Name("CountedCityDrawn")->ArgNames({"fought", "quality", "shadows"})->Args({0, 8, 1})->Iterations(20);

// The interface's share of a city frame: the same view drawn with its canvases and with
// every one of them switched off, on the same machine in the same run.
void CityOverlay(benchmark::State& state) {
  gx::Log::setEcho(false);
  const bool fought = state.range(0) != 0;
  WindowedCity city;
  if (!openCity(city, state, fought, 8, true)) return;
  if (state.range(1) == 0) {
    for (const auto& root : city.rt().world().roots())
      for (gx::Canvas* canvas : root->getAllInChildren<gx::Canvas>()) canvas->setEnabled(false);
  }
  for (int i = 0; i < 3; ++i) city.frame(kFrame);
  glFinish();
  const double cpuStart = processCpuMs();
  for (auto _ : state) city.frame(kFrame);
  glFinish();
  const double cpuMs = processCpuMs() - cpuStart;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["all_threads_ms"] = cpuMs / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  // What the last frame's interface asked of the rasteriser, free of the machine's noise.
  const gx::OverlayCensus drawn = city.rt().system<gx::UiSystem>()->overlayCensus();
  state.counters["ui_draws"] = drawn.draws;
  state.counters["ui_vertices"] = drawn.vertices;
  state.counters["ui_kpx"] = drawn.pixels / 1000.0;
  state.counters["ui_blended_kpx"] = drawn.blendedPixels / 1000.0;
  state.counters["ui_sampled_kpx"] = drawn.sampledPixels / 1000.0;
  state.SetLabel(std::string(fought ? "after a wanted-5 fight" : "start") + (state.range(1) ? "" : ", no interface"));
}
BENCHMARK(CityOverlay)
    ->ArgNames({"fought", "interface"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The city's interface drawn alone over the last frame, again and again, each pass waited
// for: its cost on every thread without the scene's noise around it.
void CityOverlayAlone(benchmark::State& state) {
  gx::Log::setEcho(false);
  const bool fought = state.range(0) != 0;
  WindowedCity city;
  if (!openCity(city, state, fought, 8, true)) return;
  gx::UiSystem& ui = *city.rt().system<gx::UiSystem>();
  const glm::ivec2 size = city.window->drawableSize();
  ui.drawOverlay(size);
  glFinish();
  const double cpuStart = processCpuMs();
  for (auto _ : state) {
    ui.drawOverlay(size);
    glFinish();
  }
  const double cpuMs = processCpuMs() - cpuStart;
  state.counters["all_threads_ms"] = cpuMs / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  const gx::OverlayCensus drawn = ui.overlayCensus();
  state.counters["ui_draws"] = drawn.draws;
  state.counters["ui_kpx"] = drawn.pixels / 1000.0;
  state.counters["ui_blended_kpx"] = drawn.blendedPixels / 1000.0;
  state.counters["ui_sampled_kpx"] = drawn.sampledPixels / 1000.0;
  state.SetLabel(fought ? "after a wanted-5 fight" : "start");
}
BENCHMARK(CityOverlayAlone)
    ->ArgNames({"fought"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
