/*
 * Rolls once at start for whether a car appears here, copies a random entry from the list, and
 * removes the spawner in either case. With a target set, the copy is also given a destination and
 * joins the traffic list.
 */
#include "game/population/CarSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/vehicle/AiFollower.h"
#include "game/population/AIManager.h"

void CarSpawner::onStart() {
  gx::World& world = object().world();
  gx::Random& random = world.runtime().random();
  // A chance of 0 never spawns, since the draw is never below 0.
  if (random.range(0, 100) < spawnChance) {
    std::vector<gx::Object*> choices;
    // Empty references are dropped before the draw, so they cannot use up a successful roll.
    for (const gx::Ref<gx::Object>& car : cars)
      if (car) choices.push_back(car.get());
    if (choices.empty()) {
      gx::Log::warn("car spawn \"" + object().name() + "\" has no cars to choose from");
    } else {
      gx::Object* chosen = choices[static_cast<size_t>(random.range(0, static_cast<int>(choices.size())))];
      gx::Object& car = world.instantiate(*chosen, transform().position(), transform().rotation());
      if (aiTarget) {
        if (auto* driver = car.get<gx::AiFollower>()) driver->setTarget(aiTarget->transform().position());
        // Car_AI scans this list for cars ahead, so other traffic gives way to this one.
        if (auto* ai = gx::need<AIManager>()) ai->aiCars.emplace_back(car);
      }
    }
  }
  world.destroy(object());
}
