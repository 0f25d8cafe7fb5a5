#pragma once

#include <cstdint>
#include <filesystem>

#include "app/Game.h"
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace gx::test {

// The whole game headless in the generated city, reached as a player reaches it: booted into
// the menu, then scene 2, with a fresh data folder and the phone app's stand-in recording.
// Deer mode is reached through the menu's own button and the loading screen.
class CityRun {
 public:
  static constexpr float kFrame = 1.f / 60.f;
  enum class Mode { City, Deer };

  // `dataDir`, when given, is kept between runs: a second run on it is the game started again.
  explicit CityRun(uint64_t seed = 1, Mode mode = Mode::City, std::filesystem::path dataDir = {})
      : dataDir_(std::move(dataDir)), game_(config(seed), Game::Host::Scripted) {
    game_.boot();
    for (int i = 0; i < 120 && runtime().scenes().current() != 1; ++i) runtime().frame(kFrame);
    if (mode == Mode::Deer) {
      // A new phone's first press unlocks deer mode; the second starts it.
      for (int press = 0; press < 2; ++press) {
        runtime().console().execute("ui tap DeerButton");
        frames(2);
      }
      for (int i = 0; i < 60 * 60 && (runtime().scenes().current() != 3 || runtime().scenes().loading()); ++i)
        runtime().frame(kFrame);
    } else {
      runtime().scenes().loadNow(2);
    }
    frames(30);
  }

  Runtime& runtime() { return game_.runtime(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime().frame(kFrame);
  }

 private:
  RuntimeConfig config(uint64_t seed) const { return testConfig(dataDir_.empty() ? folder_.path() : dataDir_, seed); }

  TempFolder folder_;
  std::filesystem::path dataDir_;
  Game game_;
};

}  // namespace gx::test
