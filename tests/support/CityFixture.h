#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/support/CityRun.h"

namespace gx::test {

// The real city, headless, played as a player plays it: the game started on a data folder
// of the fixture's own, the first start's tutorial closed by its button, and the console,
// the keys and the state's sections at hand.
class CityFixture : public ::testing::Test {
 public:
  // Who the player is: the menu stores the man once he is picked; a game never past the
  // character screen has no one stored.
  enum class Character { Unpicked, Man };

  explicit CityFixture(Character who = Character::Man) : who_(who) { start(); }

  // The game started on the same data folder again, as a player starts it again.
  void start() {
    city_.reset();
    city_.emplace(1, CityRun::Mode::City, folder_.path());
    if (who_ == Character::Man) rt().prefs().setInt("SkinState", 1);
    run(0.5);
    // A first start opens the tutorial over everything; the player closes it.
    cmd("button TutorialClose click");
    run(0.1);
  }

  Runtime& rt() { return city_->runtime(); }
  void frames(int n) { city_->frames(n); }
  void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  CommandResult cmd(const std::string& line) { return rt().console().execute(line); }
  nlohmann::json state(const char* section) { return rt().console().state()[section]; }
  nlohmann::json car() { return state("car"); }
  nlohmann::json hud() { return state("hud"); }
  // An active object of that name.
  bool shown(const char* name) { return rt().world().find(name) != nullptr; }
  // F pressed and let go, as to get into or out of a car at its door.
  void pressF() {
    rt().input().keyDown(Key::F);
    run(0.05);
    rt().input().keyUp(Key::F);
    run(0.3);
  }

 private:
  Character who_;
  TempFolder folder_;
  std::optional<CityRun> city_;
};

}  // namespace gx::test
