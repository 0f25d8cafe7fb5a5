#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Prefs.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/Image.h"
#include "game/hud/UIManager.h"
#include "game/phone/ITovo.h"
#include "game/phone/PhoneCommands.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/support/OnFootFixture.h"

namespace gx::test {

// A game on foot with its phone, played as the player does: tutorial closed, the human's
// skin, and shared pictures kept in a folder of the test's own.
class PhoneFixture {
 public:
  PhoneFixture() {
    rt().prefs().setInt("SkinState", 1);
    rt().addSystem<Platform>(false, pictures.path());
    PhoneCommands::registerAll(rt());
    on.ui().Tutorial->setActive(false);
    on.ctx.frames(1);
  }

  Runtime& rt() { return on.rt(); }
  ITovo& phone() { return *ITovo::Instance; }
  UIManager& ui() { return on.ui(); }
  void run(double seconds) { on.ctx.simulate(seconds); }
  // A finger on the named element, then a frame for the tap to land.
  void tap(const std::string& name) {
    ASSERT_TRUE(cmd("ui tap " + name).ok) << name;
    on.ctx.frames(2);
  }
  CommandResult cmd(const std::string& line) { return rt().console().execute(line); }
  nlohmann::json state(const char* section) { return rt().console().state()[section]; }
  std::string message() { return ui().actionText ? ui().actionText->text : std::string(); }
  void openApp(const std::string& icon) {
    tap("PhoneButton");
    run(0.5);
    tap(icon);
    run(0.4);
  }

  OnFootFixture on;
  TempFolder pictures;
};

}  // namespace gx::test
