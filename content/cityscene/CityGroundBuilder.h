#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class SceneMesh;
class World;

// The ground the city stands on: grass, asphalt with its paint, zebra crossings, raised
// pavements with kerbs, the block lots and the hill, drawn as one mesh and collided as one
// static mesh tagged "Ground" plus a box per pavement strip.
class CityGroundBuilder {
 public:
  static void build(World& world, CitySceneContext& ctx);

 private:
  static void paintRoads(const CityPlan& plan, SceneMesh& mesh);
  static void paintCrossings(const CityPlan& plan, SceneMesh& mesh);
  static void layBlocks(const CityPlan& plan, SceneMesh& mesh);
  static void shapeHill(const CityPlan::Hill& hill, SceneMesh& mesh);
};

}  // namespace gx
