#include "game/population/TrafficCommands.h"

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/population/Car_AI.h"

namespace {

nlohmann::json point(glm::vec3 p) { return nlohmann::json::array({p.x, p.y, p.z}); }

}  // namespace

void TrafficCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.addState("traffic", [&rt] {
    nlohmann::json cars = nlohmann::json::array();
    for (const auto& root : rt.world().roots()) {
      const Car_AI* car = root->get<Car_AI>();
      if (!car) continue;
      cars.push_back({{"name", root->name()},
                      {"currTarId", car->currTarId},
                      {"target", point(car->target())},
                      {"speed", car->routeSpeed()},
                      {"slowdowns", car->slowdowns()},
                      {"yielding", car->yielding()},
                      {"active", root->activeInHierarchy() && car->enabled()}});
    }
    return cars;
  });
}
