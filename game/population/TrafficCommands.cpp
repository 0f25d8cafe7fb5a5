/*
 * Registers three state providers that walk the world afresh on each call and return a JSON array.
 * The traffic and culler ones look for their component on root objects only, while the billboards
 * come from the list of the manager found. When there is nothing to report the array is empty, not
 * null.
 */
#include "game/population/TrafficCommands.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/population/BillboardManager.h"
#include "game/population/CarCuller.h"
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
      // Cars that are switched off are listed too; `active` needs both the object and its Car_AI
      // to be on.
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
  c.addState("cullers", [&rt] {
    nlohmann::json proxies = nlohmann::json::array();
    for (const auto& root : rt.world().roots()) {
      const CarCuller* culler = root->get<CarCuller>();
      if (!culler) continue;
      // A proxy can be without a car: its name is then empty and carActive false.
      proxies.push_back({{"car", culler->car ? culler->car->name() : std::string()},
                         {"carActive", culler->car && culler->car->activeSelf()},
                         {"inView", culler->InView},
                         {"distance", culler->distance()},
                         {"isCart", culler->IsCart}});
    }
    return proxies;
  });
  c.addState("billboards", [&rt] {
    nlohmann::json boards = nlohmann::json::array();
    const BillboardManager* manager = rt.world().findComponent<BillboardManager>();
    if (!manager) return boards;
    for (const auto& board : manager->billboards) {
      if (!board) continue;
      const glm::vec3 f = board->transform().forward();
      // Yaw is 0 along +z and grows toward +x: a forward of (1, 0, 0) gives atan2(1, 0), which is
      // 90 degrees.
      boards.push_back({{"name", board->name()}, {"yaw", std::atan2(f.x, f.z) * gx::math::kRadToDeg}});
    }
    return boards;
  });
}
