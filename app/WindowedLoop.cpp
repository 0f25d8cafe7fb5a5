#include "app/WindowedLoop.h"

#include <chrono>
#include <iostream>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/HeadlessLoop.h"
#include "app/LaunchOptions.h"
#include "app/QuitSignal.h"
#include "app/ScriptRunner.h"
#include "app/StdinConsole.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystems.h"

int runWindowed(const LaunchOptions& o) {
  std::string error;
  gx::RuntimeConfig config = runtimeConfigFor(o, false);
  // A screen size asked for is the window's too, so a phone's shape can be seen on a desktop.
  const glm::ivec2 size = o.screen ? config.device.screen : glm::ivec2(1280, 720);
  auto window = gx::SdlWindow::open({"Gravlox", size, o.fullScreen, true}, &error);
  if (!window) {
    std::cerr << "gravlox: no window (" << error << "); running headless instead\n";
    LaunchOptions headless = o;
    headless.headless = true;
    return runHeadless(headless);
  }
  if (!o.memoryMb) config.device.memoryMb = gx::SdlWindow::systemMemoryMb();
  if (!o.screen) {
    config.device.screen = config.device.fullScreenResolution = window->size();
    const glm::ivec2 display = window->displaySize();
    config.device.nativeResolution = display.x > 0 && display.y > 0 ? display : window->size();
  }
  Game game(std::move(config), o.host == "scripted" ? Game::Host::Scripted : Game::Host::Desktop);
  gx::Runtime& rt = game.runtime();
  gx::addRenderer(rt, [w = window.get()] { return w->drawableSize(); });
  game.boot();

  StdinConsole console;
  bool open = true;
  // One frame of the windowed game: the desktop's events, typed console lines, the rules,
  // the picture.
  auto playFrame = [&](float dt) {
    if (!window->pumpEvents(rt.input(), dt)) {
      open = false;
      rt.requestQuit();
      return;
    }
    window->follow(rt.device());
    if (window->consoleKeyPressed()) gx::Log::info("console: type commands in the terminal (help lists them)");
    while (auto line = console.poll()) {
      gx::CommandResult r = rt.console().execute(*line);
      std::cout << (r.ok ? "" : "error: ") << r.output << (r.output.ends_with('\n') ? "" : "\n") << std::flush;
    }
    rt.frame(dt);
    window->swap();
    if (QuitSignal::raised()) rt.requestQuit();
  };

  int code = 0;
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
  if (o.dumpState) std::cout << rt.console().stateText() << std::endl;
  return code;
}
