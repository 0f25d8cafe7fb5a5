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
#include "game/startup/Loader.h"

int runWindowed(const LaunchOptions& o) {
  std::string error;
  auto window = gx::SdlWindow::open({"Gravlox", {1280, 720}, o.fullScreen}, &error);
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
  game.boot();

  StdinConsole console;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto frameBudget = std::chrono::microseconds(1'000'000 / 60);
  while (!rt.quitRequested()) {
    auto start = Clock::now();
    if (!window->pumpEvents(rt.input())) break;
    rt.device().screen = window->size();
    if (window->consoleKeyPressed()) gx::Log::info("console: type commands in the terminal (help lists them)");
    while (auto line = console.poll()) {
      gx::CommandResult r = rt.console().execute(*line);
      std::cout << (r.ok ? "" : "error: ") << r.output << (r.output.ends_with('\n') ? "" : "\n") << std::flush;
    }
    float dt = std::chrono::duration<float>(start - last).count();
    last = start;
    rt.frame(dt);
    float veil = Loader::Instance ? Loader::Instance->group : 0.f;
    window->present({0.45f, 0.62f, 0.82f, 1.f}, veil);
    auto spent = Clock::now() - start;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
  if (o.dumpState) std::cout << rt.console().state().dump(2) << std::endl;
  return 0;
}
