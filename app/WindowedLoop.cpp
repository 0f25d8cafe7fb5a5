#include "app/WindowedLoop.h"

#include <chrono>
#include <iostream>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/HeadlessLoop.h"
#include "app/LaunchOptions.h"
#include "app/QuitSignal.h"
#include "app/Recording.h"
#include "app/RunReplay.h"
#include "app/ScriptRunner.h"
#include "app/StdinConsole.h"
#include "engine/core/Log.h"
#include "engine/core/RunRecorder.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystems.h"

int runWindowed(const LaunchOptions& o) {
  std::string error;
  std::unique_ptr<RunReplay> replay = o.replay.empty() ? nullptr : std::make_unique<RunReplay>(o.replay);
  gx::RuntimeConfig config = replay ? replay->config(o, false) : runtimeConfigFor(o, false);
  // A screen size asked for is the window's too, so a phone's shape can be seen on a desktop;
  // a replay's window is the recorded screen.
  const glm::ivec2 size = o.screen || replay ? config.device.screen : glm::ivec2(1280, 720);
  auto window = gx::SdlWindow::open({"Gravlox", size, o.fullScreen, true, o.gles}, &error);
  if (!window) {
    std::cerr << "gravlox: no window (" << error << "); running headless instead\n";
    LaunchOptions headless = o;
    headless.headless = true;
    return runHeadless(headless);
  }
  if (!o.memoryMb && !replay) config.device.memoryMb = gx::SdlWindow::systemMemoryMb();
  if (!o.screen && !replay) {
    config.device.screen = config.device.fullScreenResolution = window->size();
    const glm::ivec2 display = window->displaySize();
    config.device.nativeResolution = display.x > 0 && display.y > 0 ? display : window->size();
  }
  const std::string host = replay ? replay->host() : o.host;
  Game game(std::move(config), host == "scripted" ? Game::Host::Scripted : Game::Host::Desktop);
  gx::Runtime& rt = game.runtime();
  gx::addRenderer(rt, [w = window.get()] { return w->drawableSize(); });
  std::unique_ptr<gx::RunRecorder> recorder = startRecording(rt, o);
  game.boot();

  StdinConsole console;
  // While a recording plays, the desktop's own touches and typed lines would change what it
  // replays: they go nowhere until it has ended.
  gx::Input unheard;
  bool replaying = replay != nullptr;
  bool open = true;
  // One frame of the windowed game: the desktop's events, typed console lines, the rules,
  // the picture.
  auto playFrame = [&](float dt) {
    if (!window->pumpEvents(replaying ? unheard : rt.input(), dt)) {
      open = false;
      rt.requestQuit();
      return;
    }
    window->follow(rt.device());
    if (window->consoleKeyPressed()) gx::Log::info("console: type commands in the terminal (help lists them)");
    while (auto line = replaying ? std::nullopt : console.poll()) {
      gx::CommandResult r = rt.console().execute(*line);
      std::cout << (r.ok ? "" : "error: ") << r.output << (r.output.ends_with('\n') ? "" : "\n") << std::flush;
    }
    rt.frame(dt);
    window->swap();
    if (QuitSignal::raised()) rt.requestQuit();
  };

  int code = 0, replayCode = 0;
  if (replay) {
    // At the recorded pace; the game goes on live once the recording has ended.
    using Clock = std::chrono::steady_clock;
    while (open && !rt.quitRequested()) {
      const auto start = Clock::now();
      float played = 0.f;
      if (!replay->step(rt, [&](float dt) {
            played = dt;
            playFrame(dt);
          }))
        break;
      const auto spent = Clock::now() - start;
      const auto budget = std::chrono::duration<float>(played);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    replayCode = replay->finish(rt, std::cout);
    replaying = false;
  }
  if (!o.script.empty()) {
    // A script plays at the fixed frame time, as it does headless, so it replays the same.
    ScriptRunner runner(rt, o.frameTime, std::cout, playFrame);
    if (!runner.runFile(o.script)) code = 1;
    if (runner.quitRequested()) rt.requestQuit();
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  float dt = 0.f;
  while (open && !rt.quitRequested() && code == 0) {
    if (o.frames && static_cast<long>(rt.time().frameCount()) >= *o.frames) break;
    if (o.seconds && rt.time().time() >= *o.seconds) break;
    auto start = Clock::now();
    dt = std::chrono::duration<float>(start - last).count();
    last = start;
    playFrame(dt);
    // The game's target frame rate caps the loop; vsync may hold it lower still.
    const int fps = rt.device().targetFrameRate > 0 ? rt.device().targetFrameRate : 60;
    const auto budget = std::chrono::microseconds(1'000'000 / fps);
    auto spent = Clock::now() - start;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  if (recorder) recorder->finish();
  if (o.dumpState) std::cout << rt.console().stateText() << std::endl;
  return code ? code : replayCode;
}
