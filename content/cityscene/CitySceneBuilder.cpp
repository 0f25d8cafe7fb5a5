#include "content/cityscene/CitySceneBuilder.h"

#include <fmt/format.h>

#include <memory>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityGeometry.h"
#include "content/cityscene/CityBuildingBuilder.h"
#include "content/cityscene/CityCarBuilder.h"
#include "content/cityscene/CityGroundBuilder.h"
#include "content/cityscene/CityLandmarkBuilder.h"
#include "content/cityscene/CityMapPainter.h"
#include "content/cityscene/CityMarkerBuilder.h"
#include "content/cityscene/CityPeopleBuilder.h"
#include "content/cityscene/CityPlayerBuilder.h"
#include "content/cityscene/CityScatterBuilder.h"
#include "content/cityscene/CityScene.h"
#include "content/cityscene/CitySceneContext.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "game/hud/CityMap.h"

namespace gx {

void CitySceneBuilder::build(SceneBuild& build, CitySceneOptions options) {
  auto ctx = std::make_shared<CitySceneContext>();
  ctx->deerMode = options.deerMode;
  build.step([ctx, options](World& world) {
    // Deer mode is played as the deer however it was reached; the menu has stored the same.
    if (options.deerMode) world.runtime().prefs().setInt("SkinState", 2);
    const uint64_t seed = world.runtime().random().seed() + options.seedOffset;
    ctx->plan = std::make_shared<CityPlan>(CityGenerator::generate(seed, loadCityConfig(defaultCityConfigPath())));
    ctx->root = &world.create("City");
    ctx->scene = &ctx->root->add<CityScene>();
    ctx->scene->plan = ctx->plan;
    ctx->scene->deerMode = options.deerMode;
    ctx->markers = &world.create("Markers");
    ctx->props = CityCastProps::make(world);
  });
  build.step([ctx](World& world) { CityGroundBuilder::build(world, *ctx); });
  // The plan's block count is only known once it exists: each piece takes its share and
  // the last one sweeps up whatever blocks the grid has beyond the usual.
  constexpr int kUsualBlocks = 36;
  for (int first = 0; first < kUsualBlocks; first += kBlocksPerPiece) {
    const bool last = first + kBlocksPerPiece >= kUsualBlocks;
    build.step([ctx, first, last](World& world) {
      const int end = last ? static_cast<int>(ctx->plan->blocks.size()) : first + kBlocksPerPiece;
      CityBuildingBuilder::build(world, *ctx, first, end);
    });
  }
  build.step([ctx](World& world) { CityLandmarkBuilder::build(world, *ctx); });
  build.step([ctx](World& world) { CityLandmarkBuilder::buildFittings(world, *ctx); });
  build.step([ctx](World& world) { CityScatterBuilder::build(world, *ctx); });
  // The map's picture is painted from the same plan, so its streets are the city's.
  build.step([ctx](World&) { CityMapPainter::paint(*ctx->plan, ctx->root->add<CityMap>()); });
  build.step([ctx](World& world) {
    CityMarkerBuilder::build(world, *ctx);
    CityPlayerBuilder::build(world, *ctx);
    CityPeopleBuilder::build(world);
    CityCarBuilder::build(world, *ctx->markers);
  });
  build.step([ctx](World& world) {
    NavSystem* nav = world.runtime().system<NavSystem>();
    if (!nav) {
      Log::warn("city: this run has no navigation; people and traffic will stand still");
      return;
    }
    const std::string cache = fmt::format("city-{}.navmesh", ctx->plan->seed);
    ctx->scene->navReady = nav->setMeshSource(CityGeometry::navigation(*ctx->plan), NavBuildSettings{}, cache);
  });
}

}  // namespace gx
