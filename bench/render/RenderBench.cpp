#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/render/CityScene.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilitySystem.h"
#include "tests/engine/core/TempFolder.h"

namespace {

constexpr int kCityObjects = 3000;

gx::RuntimeConfig benchConfig(const gx::test::TempFolder& folder) {
  gx::RuntimeConfig c;
  c.dataDir = folder.path();
  c.seed = 1;
  c.logToFile = false;
  return c;
}

// One whole frame of the city in a window: visibility, shadow map (one run without, for
// comparison), camera, swap, and a glFinish so the software rasteriser's threads are done
// before the clock stops.
void CityFrame(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = gx::SdlWindow::open({"bench", size, false, false}, &error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  gx::test::TempFolder folder;
  gx::Runtime rt(benchConfig(folder));
  rt.device().screen = window->size();
  rt.device().qualityLevel = static_cast<int>(state.range(2));
  rt.device().shadows = state.range(3) != 0;
  gx::Renderer& renderer = gx::addRenderer(rt, [&window] { return window->drawableSize(); });
  buildBenchCity(rt.world(), kCityObjects);
  for (int i = 0; i < 3; ++i) {
    rt.frame(1.f / 60.f);
    window->swap();
  }
  glFinish();
  double frameCpu = 0.0, rendererCpu = 0.0, prepare = 0.0;
  int drawCalls = 0, visible = 0;
  long triangles = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rt.frame(1.f / 60.f);
    frameCpu += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    window->swap();
    glFinish();
    rendererCpu += renderer.stats().cpuMs;
    prepare += renderer.stats().prepareMs;
    drawCalls = renderer.stats().drawCalls;
    visible = renderer.stats().visibleRenderers;
    triangles = renderer.stats().triangles;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawCalls;
  state.counters["visible"] = visible;
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["frame_cpu_ms"] = frameCpu / n;
  state.counters["renderer_cpu_ms"] = rendererCpu / n;
  // Ours alone (culling, casters, batching); the rest of renderer_cpu_ms is the driver,
  // which on Mesa's software renderer shades vertices on this thread.
  state.counters["prepare_ms"] = prepare / n;
}
BENCHMARK(CityFrame)
    ->ArgNames({"w", "h", "quality", "shadows"})
    ->Args({1280, 720, 6, 1})
    ->Args({1280, 720, 7, 1})
    ->Args({1280, 720, 8, 1})
    ->Args({1280, 720, 8, 0})
    ->Args({640, 360, 8, 1})
    ->Args({1920, 1080, 8, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The visibility pass alone, null renderer: 3,000 renderers against three cameras. With
// `moving` every object moved since the last pass (moving them is not timed), so no cached
// bounds survive.
void NullVisibility(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  gx::test::TempFolder folder;
  gx::Runtime rt(benchConfig(folder));
  gx::addRenderer(rt);
  buildBenchCity(rt.world(), kCityObjects);
  for (float yaw : {90.f, 200.f}) {
    gx::Object& o = rt.world().create("Extra camera");
    o.transform().setPosition({0.f, 2.f, 0.f});
    o.transform().setEulerAngles({0.f, yaw, 0.f});
    o.add<gx::Camera>().farClip = 300.f;
  }
  rt.frame(1.f / 60.f);
  auto* visibility = rt.system<gx::VisibilitySystem>();
  const auto renderers = gx::MeshRenderer::active();
  float shift = 0.f;
  for (auto _ : state) {
    if (moving) {
      state.PauseTiming();
      shift = shift > 0.f ? -0.01f : 0.01f;
      for (gx::MeshRenderer* r : renderers) r->object().transform().translate({shift, 0.f, 0.f}, gx::Space::World);
      state.ResumeTiming();
    }
    visibility->visibility();
    benchmark::DoNotOptimize(visibility->visibleCount());
  }
  state.counters["cameras"] = static_cast<double>(visibility->views().size());
  state.counters["visible"] = visibility->visibleCount();
}
BENCHMARK(NullVisibility)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
