#pragma once

#include <string_view>

#include "content/city/CitySite.h"

namespace gx {

// Puts the hand-placed landmarks where the config asks, before anything random is built, and
// reserves their ground so that ordinary buildings keep clear of them.
class LandmarkPlacer {
 public:
  explicit LandmarkPlacer(CitySite& site) : site_(site), plan_(site.plan), config_(site.config) {}

  void place();

 private:
  void layPark();
  void raiseHill();
  void openGunShop();
  void buildProperties();
  void buildGarages();
  void placeSmallLandmarks();
  // A landmark building of `frontWidth` x `depth` on the spot, its front on the nearest street.
  int addBuilding(const CityConfig::Spot& spot, float frontWidth, float depth, float height,
                  CityPlan::BuildingRole role, std::string_view what);
  CityPlan::Box smallVolume(const CityConfig::Spot& spot, glm::vec3 size, std::string_view what);

  CitySite& site_;
  CityPlan& plan_;
  const CityConfig& config_;
};

}  // namespace gx
