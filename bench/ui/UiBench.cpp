#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <sys/resource.h>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace {

double processCpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
  return ms(use.ru_utime) + ms(use.ru_stime);
}

// A heads-up display about as busy as the city's: a stick, and 60 panels of a backing
// picture, a bar with a fill, a label and a button with its own label: 300 graphics.
struct Hud {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "gx-ui-bench";
  std::unique_ptr<gx::Runtime> rt;
  gx::UiSystem* ui = nullptr;

  explicit Hud(glm::ivec2 screen) {
    gx::Log::setEcho(false);
    gx::RuntimeConfig c;
    c.dataDir = data;
    c.seed = 1;
    c.logToFile = false;
    c.device.screen = screen;
    rt = std::make_unique<gx::Runtime>(c);
    ui = &rt->addSystem<gx::UiSystem>(*rt);
    gx::World& w = rt->world();
    gx::Object& canvas = w.create("Hud");
    canvas.add<gx::RectTransform>();
    canvas.add<gx::Canvas>();
    gx::Object& stick = element(w, "Stick", canvas, {-700, -300}, {400, 400});
    stick.add<gx::UiImage>().color = {1, 1, 1, 0.2f};
    stick.add<gx::Joystick>();
    for (int i = 0; i < 60; ++i) {
      glm::vec2 at(-800.f + 160.f * static_cast<float>(i % 10), 450.f - 120.f * static_cast<float>(i / 10));
      gx::Object& panel = element(w, fmt::format("Panel{}", i), canvas, at, {150, 110});
      panel.add<gx::UiImage>().color = {0, 0, 0, 0.5f};
      auto& bar = element(w, "Bar", panel, {0, 35}, {130, 16}).add<gx::UiImage>();
      bar.fill = gx::UiImage::Fill::Horizontal;
      bar.fillAmount = 0.6f;
      element(w, "Label", panel, {0, 8}, {140, 30}).add<gx::Text>().text = fmt::format("通缉 {}/5 帧", i);
      gx::Object& button = element(w, "Button", panel, {0, -30}, {120, 40});
      button.add<gx::UiImage>().color = {0.2f, 0.6f, 0.3f, 1};
      button.add<gx::Button>();
      element(w, "Text", button, {0, 0}, {120, 40}).add<gx::Text>().text = "购买弹药";
    }
    rt->frame(1.f / 60.f);
  }
  ~Hud() {
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  static gx::Object& element(gx::World& w, const std::string& name, gx::Object& parent, glm::vec2 at,
                             glm::vec2 size) {
    gx::Object& o = w.create(name, &parent);
    auto& r = o.add<gx::RectTransform>();
    r.sizeDelta = size;
    r.setAnchoredPosition(at);
    return o;
  }
};

// Layout, hit-testing and events of a frame, with a finger dragging the stick.
void BM_HudFrameHeadless(benchmark::State& state) {
  Hud hud({1920, 1080});
  hud.rt->input().touchDown(0, {260, 240});
  float x = 260.f;
  for (auto _ : state) {
    x = x > 400.f ? 200.f : x + 5.f;
    hud.rt->input().touchMove(0, {x, 240});
    hud.ui->beginFrame();
  }
  state.counters["graphics"] = static_cast<double>(hud.ui->layout().nodes().size());
}
BENCHMARK(BM_HudFrameHeadless)->Unit(benchmark::kMicrosecond);

// The CPU side of drawing: the draw lists of the whole HUD.
void BM_HudDrawLists(benchmark::State& state) {
  Hud hud({1920, 1080});
  gx::UiDrawer& drawer = hud.ui->drawer();
  drawer.updateFonts(hud.ui->layout());
  for (auto _ : state) benchmark::DoNotOptimize(drawer.build(hud.ui->layout(), {1920, 1080}));
}
BENCHMARK(BM_HudDrawLists)->Unit(benchmark::kMicrosecond);

// A text with characters the atlas lacks costs a rebuild; this many characters, this often.
void BM_FontAtlasRebuild(benchmark::State& state) {
  std::string text;
  for (char32_t c = 0x4e00; c < 0x4e00 + static_cast<char32_t>(state.range(0)); ++c) gx::utf8::append(text, c);
  gx::UiLayout none;
  for (auto _ : state) {
    gx::UiDrawer drawer;
    drawer.addGlyphs(text);
    drawer.updateFonts(none);
    benchmark::DoNotOptimize(drawer.atlasSize());
  }
}
BENCHMARK(BM_FontAtlasRebuild)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Everything the overlay pass does, on Mesa's software renderer at 1280x720, with and
// without a see-through veil over the whole screen (the flash of a hit), CPU time of every
// thread a pass (the rasteriser's included).
void BM_HudOverlayPassGl(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  static SDL_Window* window = [] {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return static_cast<SDL_Window*>(nullptr);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("ui bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return w && SDL_GL_CreateContext(w) ? w : nullptr;
  }();
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  Hud hud({1280, 720});
  if (state.range(0) != 0) {
    gx::Object& veil = Hud::element(hud.rt->world(), "Veil", *hud.rt->world().find("Hud"), {0, 0}, {1920, 1080});
    veil.add<gx::UiImage>().color = {0.9f, 0.f, 0.f, 0.3f};
    hud.rt->frame(1.f / 60.f);
  }
  const double cpuStart = processCpuMs();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    hud.ui->drawOverlay({1280, 720});
    glFinish();
  }
  state.counters["all_threads_ms"] =
      (processCpuMs() - cpuStart) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  hud.ui->releaseGpu();
}
BENCHMARK(BM_HudOverlayPassGl)->ArgName("veil")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
