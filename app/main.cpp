#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "app/Game.h"
#include "app/HeadlessLoop.h"
#include "app/LaunchOptions.h"
#include "app/QuitSignal.h"
#include "app/WindowedLoop.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  LaunchOptions options;
  if (auto code = parseLaunchOptions(argc, argv, options)) return *code;
  if (!options.contentDir.empty()) gx::setContentFolderOverride(options.contentDir);
  QuitSignal::install();
  // Nothing may leave main as an uncaught exception: that would skip every destructor, and
  // with them the last flush of the player's preferences.
  try {
    // The bot plays headless: it needs no window and must not wait for a display.
    return options.headless || options.botMinutes ? runHeadless(options) : runWindowed(options);
  } catch (const std::exception& e) {
    gx::Log::error(fmt::format("gravlox stopped on an unexpected error: {}", e.what()));
  } catch (...) {
    gx::Log::error("gravlox stopped on an unexpected error");
  }
  return 1;
}
