#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "content/SceneCatalog.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"
#include "game/startup/MenuUI.h"
#include "game/startup/StartupCommands.h"
#include "tests/support/SceneTestContext.h"

namespace gx::test {

// The real menu of a phone with this much memory and this display, booted from scene 0 when
// `open` is called, with whatever preferences the test stored before.
class MenuBoot {
 public:
  explicit MenuBoot(int memoryMb = 4096, glm::ivec2 display = {2400, 1080}) {
    Device& d = ctx.rt().device();
    d.memoryMb = memoryMb;
    d.screen = d.nativeResolution = display;
    ctx.rt().addSystem<UiSystem>(ctx.rt());
    ctx.rt().addSystem<Platform>(false);
    defineScenes(ctx.rt().scenes());
    registerStartupCommands(ctx.rt());
  }

  Prefs& prefs() { return ctx.rt().prefs(); }
  MenuUI& open() {
    ctx.rt().scenes().loadNow(0);
    ctx.simulate(1.1);
    ctx.frames(2);
    EXPECT_EQ(ctx.rt().scenes().current(), 1);
    return *ctx.world().findComponent<MenuUI>();
  }

  SceneTestContext ctx;
};

}  // namespace gx::test
