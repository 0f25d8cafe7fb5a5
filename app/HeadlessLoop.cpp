#include "app/HeadlessLoop.h"

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/LaunchOptions.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"

gx::RuntimeConfig runtimeConfigFor(const LaunchOptions& o, bool headless) {
  gx::RuntimeConfig config;
  config.dataDir = o.dataDir;
  config.seed = o.seed;
  config.headless = headless;
  if (o.memoryMb) config.device.memoryMb = *o.memoryMb;
  if (o.screen) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(o.screen->c_str(), "%d%c%d", &w, &x, &h) == 3) {
      config.device.screen = {w, h};
      config.device.fullScreenResolution = {w, h};
      config.device.nativeResolution = {w, h};
    }
  }
  config.device.fullScreen = o.fullScreen;
  return config;
}

int runHeadless(const LaunchOptions& o) {
  Game game(runtimeConfigFor(o, true), o.host == "scripted" ? Game::Host::Scripted : Game::Host::Desktop);
  gx::Runtime& rt = game.runtime();
  game.boot();
  ScriptRunner runner(rt, o.frameTime, std::cout);
  int code = 0;
  if (!o.script.empty() && !runner.runFile(o.script)) code = 1;
  if (code == 0 && !runner.quitRequested()) {
    // Limits count from the start of the run, whatever a script already played.
    if (o.frames) runner.frames(*o.frames - static_cast<long>(rt.time().frameCount()));
    if (o.seconds) runner.advance(*o.seconds - rt.time().time());
    if (!o.frames && !o.seconds && o.script.empty()) {
      gx::Log::info("running headless until the game quits (use --frames or --seconds to stop)");
      while (!rt.quitRequested()) rt.frame(o.frameTime);
    }
  }
  if (o.dumpState) std::cout << rt.console().state().dump(2) << std::endl;
  return code;
}
