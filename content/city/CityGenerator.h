#pragma once

#include <cstdint>

#include "content/city/CityConfig.h"
#include "content/city/CityPlan.h"
#include "content/city/CitySite.h"

namespace gx {

// Lays out the whole city from a seed: the same seed and config always give the same plan,
// on any machine. Landmarks go where the config puts them; everything else varies by seed.
// Problems the validator finds are logged, and the plan is returned anyway.
class CityGenerator {
 public:
  static CityPlan generate(uint64_t seed, const CityConfig& config);

 private:
  explicit CityGenerator(CitySite& site) : site_(site), plan_(site.plan), config_(site.config) {}

  void layStreets();
  void zoneBlocks();
  void raiseBuildings();
  void raiseBuildingsOn(int blockIndex);
  void hangDoors();
  void putUpBillboards();
  void fenceOff(const CityPlan::Block& block);
  void plantStreets();
  void plantGreens();
  void dropPickupsAndProps();
  void placePeople();

  Random& random() { return site_.random; }

  CitySite& site_;
  CityPlan& plan_;
  const CityConfig& config_;
};

}  // namespace gx
