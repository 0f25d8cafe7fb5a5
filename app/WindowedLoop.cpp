#include "app/WindowedLoop.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/Game.h"
#include "app/HeadlessLoop.h"
#include "app/LaunchOptions.h"
#include "app/StdinConsole.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystems.h"

int runWindowed(const LaunchOptions& o) {
  std::string error;
  auto window = gx::SdlWindow::open({"Gravlox", {1280, 720}, o.fullScreen, true}, &error);
  if (!window) {
    std::cerr << "gravlox: no window (" << error << "); running headless instead\n";
    LaunchOptions headless = o;
    headless.headless = true;
    return runHeadless(headless);
  }
  gx::RuntimeConfig config = runtimeConfigFor(o, false);
  if (!o.memoryMb) config.device.memoryMb = gx::SdlWindow::systemMemoryMb();
  if (!o.screen) config.device.screen = config.device.fullScreenResolution = window->size();
  Game game(std::move(config), o.host == "scripted" ? Game::Host::Scripted : Game::Host::Desktop);
  gx::Runtime& rt = game.runtime();
  gx::addRenderer(rt, [w = window.get()] { return w->drawableSize(); });
  game.boot();

  StdinConsole console;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  float dt = 0.f;
  while (!rt.quitRequested()) {
    auto start = Clock::now();
    if (!window->pumpEvents(rt.input(), dt)) break;
    window->follow(rt.device());
    if (window->consoleKeyPressed()) gx::Log::info("console: type commands in the terminal (help lists them)");
    while (auto line = console.poll()) {
      gx::CommandResult r = rt.console().execute(*line);
      std::cout << (r.ok ? "" : "error: ") << r.output << (r.output.ends_with('\n') ? "" : "\n") << std::flush;
    }
    dt = std::chrono::duration<float>(start - last).count();
    last = start;
    rt.frame(dt);
    window->swap();
    // The game's target frame rate caps the loop; vsync may hold it lower still.
    const int fps = rt.device().targetFrameRate > 0 ? rt.device().targetFrameRate : 60;
    const auto budget = std::chrono::microseconds(1'000'000 / fps);
    auto spent = Clock::now() - start;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  if (o.dumpState) std::cout << rt.console().state().dump(2) << std::endl;
  return 0;
}
