#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

std::optional<int> parseLaunchOptions(int argc, char** argv, LaunchOptions& o) {
  CLI::App app{"Gravlox: a first-person open-world city sandbox"};
  app.add_flag("--headless", o.headless, "run without a window, sound or GPU, at a fixed frame time");
  app.add_option("--frames", o.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", o.seconds, "stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.seed, "seed of the run's random source (0: from the clock)");
  app.add_option("--data-dir", o.dataDir, "folder for preferences, saves, logs (default: per-user folder)");
  app.add_option("--script", o.script, "run console commands from this file on the game's timeline")
      ->check(CLI::ExistingFile);
  app.add_flag("--dump-state", o.dumpState, "print the game state as JSON at exit");
  app.add_option("--memory-mb", o.memoryMb, "pretend the device has this much memory")->check(CLI::PositiveNumber);
  app.add_option("--screen", o.screen, "pretend the screen is WxH pixels")
      ->check([](const std::string& s) -> std::string {
        int w = 0, h = 0;
        char x = 0;
        if (std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0)
          return "expected WIDTHxHEIGHT, e.g. 1920x1080";
        return {};
      });
  app.add_option("--frame-time", o.frameTime, "seconds per headless frame")->check(CLI::Range(0.0001, 1.0));
  app.add_option("--host", o.host, "the host app: desktop (in-game screens) or scripted (records calls)")
      ->check(CLI::IsMember({"desktop", "scripted"}));
  app.add_flag("--fullscreen", o.fullScreen, "start in full screen");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return std::nullopt;
}
