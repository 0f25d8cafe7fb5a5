#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/director/GameManager.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "tests/support/TestRuntime.h"

// A runtime with a player at the origin, a pedestrian and an officer template, and a
// manager over the given targets, started by one frame.
struct Town {
  explicit Town(std::vector<glm::vec3> targets, const std::function<void(gx::World&)>& scene = {},
                const std::function<void(gx::Object&)>& dressMan = {}) {
    gx::World& world = rt->world();
    // The population and its director; no HUD, sound or effects.
    world.promised().promise<AIManager, GameManager>();
    world.create("Player").setTag("Player");
    if (scene) scene(world);
    gx::Object& man = world.createTemplate("man");
    man.add<ManAI>();
    if (dressMan) dressMan(man);
    gx::Object& popo = world.createTemplate("popo");
    popo.add<ManAI>().IsPolice = true;
    gx::Object& managers = world.create("GameManager");
    managers.setActive(false);
    ai = &managers.add<AIManager>();
    ai->man = man;
    ai->popo = popo;
    ai->manTargets = std::move(targets);
    gm = &managers.add<GameManager>();
    managers.setActive(true);
    rt->frame(1.f / 60.f);
  }
  void seconds(float s) {
    for (float t = 0.f; t < s; t += 1.f / 60.f) rt->frame(1.f / 60.f);
  }
  gx::Object& player() { return *rt->world().findWithTag("Player"); }

  gx::test::TestRuntime run;
  gx::Runtime* rt = &run.rt();
  AIManager* ai = nullptr;
  GameManager* gm = nullptr;
};
