/*
 * Turns the plan's points and placements into named, empty objects grouped under ctx.markers,
 * which must be set along with ctx.plan before build runs. Each name ends in the item's zero-based
 * index in its plan list, so reordering a list renames its markers. A group is created even when
 * its list is empty.
 */
#include "content/cityscene/CityMarkerBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace gx {
namespace {

Object& marker(World& world, Object& group, std::string name, glm::vec3 at, float yaw = 0.f) {
  Object& o = world.create(std::move(name), &group);
  o.transform().setPosition(at);
  o.transform().setEulerAngles({0.f, yaw, 0.f});
  return o;
}

void points(World& world, Object& markers, const char* group, const char* name, const std::vector<glm::vec3>& at) {
  Object& g = world.create(group, &markers);
  for (size_t k = 0; k < at.size(); ++k) marker(world, g, name + std::to_string(k), at[k]);
}

void placements(World& world, Object& markers, const char* group, const char* name,
                const std::vector<CityPlan::Placement>& at) {
  Object& g = world.create(group, &markers);
  for (size_t k = 0; k < at.size(); ++k) marker(world, g, name + std::to_string(k), at[k].position, at[k].yaw);
}

}  // namespace

void CityMarkerBuilder::build(World& world, CitySceneContext& ctx) {
  const CityPlan& plan = *ctx.plan;
  Object& markers = *ctx.markers;

  Object& route = world.create("CarTargets", &markers);
  for (size_t k = 0; k < plan.carTargets.size(); ++k) {
    // The volumes may be fewer than the targets; a target past their end still gets its tagged
    // marker, but with a yaw of 0 and no trigger.
    const bool hasVolume = k < plan.carNavMarkers.size();
    Object& o = marker(world, route, "CarNav_" + std::to_string(k), plan.carTargets[k],
                       hasVolume ? plan.carNavMarkers[k].yaw : 0.f);
    o.setTag("CarNav");
    // The volume a traffic car drives through to count the point as reached; its size is
    // already laid along the road, so it stays square to the world.
    if (hasVolume) ctx.kit.trigger(world, &o, "Volume", "Untagged", plan.carNavMarkers[k].volume);
  }
  points(world, markers, "ManTargets", "ManTarget_", plan.manTargets);
  points(world, markers, "PeopleSpawns", "PeopleSpawn_", plan.peopleSpawns);
  Object& cars = world.create("CarSpawns", &markers);
  for (size_t k = 0; k < plan.carSpawns.size(); ++k) {
    const CityPlan::CarSpawn& s = plan.carSpawns[k];
    // Both kinds share one running index, so a parked, a driven and another parked car become
    // ParkedCar_0, AiCar_1 and ParkedCar_2.
    Object& o = marker(world, cars, (s.aiDriven ? "AiCar_" : "ParkedCar_") + std::to_string(k), s.placement.position,
                       s.placement.yaw);
    // Hangs under the car's own marker, so each driven car keeps its destination with it.
    if (s.aiDriven) marker(world, o, "Target", s.aiTarget);
  }
  placements(world, markers, "IdlePeople", "IdlePerson_", plan.idlePeople);
  placements(world, markers, "Shopkeepers", "Shopkeeper_", plan.shopkeepers);
  marker(world, markers, "PlayerStart", plan.playerStart.position, plan.playerStart.yaw);
}

}  // namespace gx
