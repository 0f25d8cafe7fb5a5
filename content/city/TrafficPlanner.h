#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "content/city/CitySite.h"

namespace gx {

// The traffic loop and the car spawn points. The loop is the outline of a random patch of
// blocks grown without holes or corner-only contacts, so its outline is one simple closed
// path along the roads that turns only at junctions; traffic drives it anticlockwise in the
// right-hand lane.
class TrafficPlanner {
 public:
  explicit TrafficPlanner(CitySite& site) : site_(site), plan_(site.plan), config_(site.config) {}

  void plan();

 private:
  struct Leg {
    glm::ivec2 from, to;  // junction grid coordinates
  };

  std::vector<bool> growPatch();
  bool patchAllowed(const std::vector<bool>& patch) const;
  std::vector<Leg> outline(const std::vector<bool>& patch) const;
  // The lane point where a leg leaves `from` (start) or reaches `to`.
  glm::vec3 lanePoint(const Leg& leg, bool start, bool kerbSide) const;
  void parkCars(const std::vector<Leg>& loop);

  CitySite& site_;
  CityPlan& plan_;
  const CityConfig& config_;
};

}  // namespace gx
