#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/Game.h"
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace gx::test {

// The phone an app start runs on.
struct Phone {
  uint64_t seed = 1;
  glm::ivec2 screen{1280, 720};
  int memoryMb = Device().memoryMb;
};

// One start of the whole app on a phone, booted into the menu, on a data folder the test
// keeps: a second start on it is the game started again.
class AppStart {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  AppStart(const TempFolder& data, const Phone& phone) {
    RuntimeConfig c = testConfig(data.path(), phone.seed);
    c.device.memoryMb = phone.memoryMb;
    c.device.screen = c.device.nativeResolution = c.device.fullScreenResolution = phone.screen;
    game_ = std::make_unique<Game>(c, Game::Host::Scripted);
    game_->boot();
    for (int i = 0; i < 200 && rt().scenes().current() != 1; ++i) frames(1);
    frames(2);
  }

  Runtime& rt() { return game_->runtime(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt().frame(kFrame);
  }
  // A command that must be taken, and the two frames its effect takes.
  void ok(const std::string& line) {
    CommandResult r = rt().console().execute(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.output;
    frames(2);
  }
  // The menu's play button, and the city until it has started.
  void play() {
    ok("ui tap PlayButton");
    for (int i = 0; i < 60 * 30 && (rt().scenes().current() != 2 || rt().scenes().loading()); ++i) frames(1);
    frames(90);
  }

 private:
  std::unique_ptr<Game> game_;
};

}  // namespace gx::test
