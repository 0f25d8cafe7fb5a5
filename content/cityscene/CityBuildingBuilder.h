#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class SceneMesh;
class World;

// Buildings block by block: a tinted solid box per building (one instanced batch for the
// whole city), enterable ones as walls round a room with an "Inter" trigger inside, and
// per block one mesh of windows, roof slabs and rooftop clutter (its shadow: the solids
// alone).
class CityBuildingBuilder {
 public:
  // Builds the buildings standing on blocks [firstBlock, endBlock).
  static void build(World& world, CitySceneContext& ctx, int firstBlock, int endBlock);

 private:
  static void raise(World& world, CitySceneContext& ctx, Object& group, int index);
  static void dress(const CityPlan::Building& building, int index, SceneMesh& mesh, SceneMesh& solids);
};

}  // namespace gx
