#pragma once

#include <string>
#include <vector>

#include "content/city/CityConfig.h"
#include "content/city/CityPlan.h"

namespace gx {

// The rules a city plan must keep for the scene to work: nothing built on the roads or on top
// of anything else, pavements reachable through crossings, a traffic loop that stays on its
// lanes, walkers and spawns where they can stand, and landmarks where the config put them.
class CityValidator {
 public:
  // One readable line per broken rule; empty when the plan is sound.
  static std::vector<std::string> check(const CityPlan& plan, const CityConfig& config);

 private:
  static void checkBuildings(const CityPlan& plan, std::vector<std::string>& problems);
  static void checkCrossings(const CityPlan& plan, std::vector<std::string>& problems);
  static void checkRoute(const CityPlan& plan, std::vector<std::string>& problems);
  static void checkWalkers(const CityPlan& plan, std::vector<std::string>& problems);
  static void checkLandmarks(const CityPlan& plan, const CityConfig& config,
                             std::vector<std::string>& problems);
};

}  // namespace gx
