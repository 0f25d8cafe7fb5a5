#include "content/cityscene/CityBuildingBuilder.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "content/city/CityGeometry.h"
#include "content/cityscene/CityPalette.h"
#include "content/cityscene/CityScene.h"
#include "content/cityscene/SceneMesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace gx {
namespace {

constexpr float kFloor = 3.2f;
// Facade paint stands this far off the wall: clear of it in the depth buffer at a distance.
constexpr float kOff = 0.06f;
constexpr float kRoofLip = 0.25f;

CityPlan::Box boxOver(const PlanRect& r, float bottom, float top) {
  const glm::vec2 c = r.centre(), s = r.size();
  return {{c.x, (bottom + top) * 0.5f, c.y}, {s.x, top - bottom, s.y}};
}

struct Side {
  glm::vec3 centre;  // on the wall, at ground level
  glm::vec3 normal;
  float width;
};

std::array<Side, 4> sidesOf(const PlanRect& f) {
  const glm::vec2 c = f.centre(), s = f.size();
  return {{{{c.x, 0.f, f.max.y}, {0.f, 0.f, 1.f}, s.x},
           {{c.x, 0.f, f.min.y}, {0.f, 0.f, -1.f}, s.x},
           {{f.max.x, 0.f, c.y}, {1.f, 0.f, 0.f}, s.y},
           {{f.min.x, 0.f, c.y}, {-1.f, 0.f, 0.f}, s.y}}};
}

// A row of windows `w` wide and `h` tall every `pitch` metres, their sills at `sill`.
void windowRow(SceneMesh& mesh, const Side& side, float sill, float w, float h, float pitch, glm::vec4 colour) {
  const glm::vec3 along = glm::cross(glm::vec3(0.f, 1.f, 0.f), side.normal);
  const int count = static_cast<int>((side.width - 1.f) / pitch);
  if (count <= 0) return;
  const float first = -(count - 1) * pitch * 0.5f;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 c =
        side.centre + side.normal * kOff + along * (first + i * pitch) + glm::vec3(0.f, sill + h * 0.5f, 0.f);
    mesh.quad(c, along * (w * 0.5f), {0.f, h * 0.5f, 0.f}, colour);
  }
}

void band(SceneMesh& mesh, const Side& side, float sill, float h, float inset, glm::vec4 colour) {
  const float w = side.width - 2.f * inset;
  if (w <= 0.5f) return;
  const glm::vec3 along = glm::cross(glm::vec3(0.f, 1.f, 0.f), side.normal);
  const glm::vec3 c = side.centre + side.normal * kOff + glm::vec3(0.f, sill + h * 0.5f, 0.f);
  mesh.quad(c, along * (w * 0.5f), {0.f, h * 0.5f, 0.f}, colour);
}

}  // namespace

void CityBuildingBuilder::build(World& world, CitySceneContext& ctx, int firstBlock, int endBlock) {
  const CityPlan& plan = *ctx.plan;
  // A smaller grid than the usual leaves the last pieces with nothing to build.
  if (firstBlock >= static_cast<int>(plan.blocks.size())) return;
  Object& group = world.create("Buildings_" + std::to_string(firstBlock), ctx.root);
  // The windows and bands lie flat on walls that already cast the building's shadow: the
  // shadow map gets only the roofs, awnings and rooftop boxes.
  SceneMesh mesh, solids;
  for (size_t i = 0; i < plan.buildings.size(); ++i) {
    const CityPlan::Building& b = plan.buildings[i];
    if (b.block < firstBlock || b.block >= endBlock) continue;
    raise(world, ctx, group, static_cast<int>(i));
    dress(b, static_cast<int>(i), mesh, solids);
    ++ctx.scene->buildings;
  }
  if (mesh.empty()) return;
  Object& facades = ctx.kit.detail(world, &group, "Facades", mesh.finish());
  if (!solids.empty()) facades.get<MeshRenderer>()->shadowMesh = solids.finish();
}

void CityBuildingBuilder::raise(World& world, CitySceneContext& ctx, Object& group, int index) {
  const CityPlan::Building& b = ctx.plan->buildings[static_cast<size_t>(index)];
  const glm::vec4 colour(b.colour, 1.f);
  const std::string name = "Building_" + std::to_string(index);
  if (!b.interior) {
    ctx.kit.box(world, &group, name, boxOver(b.footprint, 0.f, b.height), colour);
    return;
  }
  Object& house = world.create(name, &group);
  const float roomTop = b.room.size.y;
  int w = 0;
  for (const CityPlan::Box& wall : CityGeometry::walls(b, roomTop))
    ctx.kit.box(world, &house, "Wall_" + std::to_string(w++), wall, colour);
  // Over the doorway the wall closes down to the door's top, so the room is not open to the
  // street up to its ceiling.
  constexpr float kDoorTop = 2.3f;
  if (roomTop > kDoorTop) {
    const bool eastWest = b.front.y != 0.f;
    const glm::vec3 lintel{eastWest ? b.doorWidth : 0.3f, roomTop - kDoorTop, eastWest ? 0.3f : b.doorWidth};
    const glm::vec3 at =
        b.door + glm::vec3(b.front.x, 0.f, b.front.y) * -0.15f + glm::vec3(0.f, (kDoorTop + roomTop) * 0.5f, 0.f);
    ctx.kit.box(world, &house, "Lintel", {at, lintel}, colour);
  }
  // The floors above the room are one solid: nobody goes upstairs.
  ctx.kit.box(world, &house, "Upstairs", boxOver(b.footprint, roomTop, std::max(b.height, roomTop + 0.3f)), colour);
  ctx.kit.trigger(world, &house, "Interior", "Inter", b.room);
}

void CityBuildingBuilder::dress(const CityPlan::Building& b, int index, SceneMesh& mesh, SceneMesh& solids) {
  auto solid = [&](glm::vec3 centre, glm::vec3 size, glm::vec4 colour, float yaw, bool withBottom) {
    mesh.box(centre, size, colour, yaw, withBottom);
    solids.box(centre, size, colour, yaw, withBottom);
  };
  const float top = b.height - 0.6f;
  const int floors = static_cast<int>(std::floor((top - 0.6f) / kFloor));
  const auto sides = sidesOf(b.footprint);
  for (const Side& side : sides) {
    const bool front = glm::vec2(side.normal.x, side.normal.z) == b.front;
    const int firstFloor = b.interior || b.facade == CityPlan::Facade::Shopfront ? 1 : 0;
    if (b.facade == CityPlan::Facade::Shopfront && front && !b.interior) {
      band(mesh, side, 0.4f, 2.4f, 1.f, city::kGlass);
      // An awning in a colour of its own, so shops on one street tell apart.
      const glm::vec4 awning = std::array{city::kRed, city::kGreen, city::kBlue, city::kYellow}[index % 4];
      const glm::vec3 along = glm::cross(glm::vec3(0.f, 1.f, 0.f), side.normal);
      const float yaw = glm::degrees(std::atan2(along.x, along.z)) - 90.f;
      solid(side.centre + side.normal * 0.6f + glm::vec3(0.f, 3.1f, 0.f), {side.width - 1.f, 0.15f, 1.2f}, awning, yaw,
            true);
    }
    for (int f = firstFloor; f < floors; ++f) {
      const float sill = 1.f + f * kFloor;
      if (sill + 2.4f > top) break;
      switch (b.facade) {
        case CityPlan::Facade::Glass:
          band(mesh, side, sill - 0.4f, 2.6f, 0.5f, city::kGlass);
          break;
        case CityPlan::Facade::Windows:
        case CityPlan::Facade::Shopfront:
          band(mesh, side, sill, 1.5f, 1.f, city::kWindow);
          break;
        case CityPlan::Facade::Brick:
          windowRow(mesh, side, sill, 1.2f, 1.6f, 2.8f, city::kWindow);
          break;
        case CityPlan::Facade::Plain:
          windowRow(mesh, side, sill, 1.f, 1.3f, 4.f, city::kWindow);
          break;
      }
    }
  }
  const glm::vec2 c = b.footprint.centre(), s = b.footprint.size();
  const glm::vec4 roof = glm::mix(glm::vec4(b.colour, 1.f), city::kRoof, 0.6f);
  solid({c.x, b.height + 0.05f, c.y}, {s.x + 2.f * kRoofLip, 0.5f, s.y + 2.f * kRoofLip}, roof, 0.f, true);
  if (b.height > 15.f && s.x > 6.f && s.y > 6.f) {
    const float dx = (index % 3 - 1) * s.x * 0.2f, dz = ((index / 3) % 3 - 1) * s.y * 0.2f;
    solid({c.x + dx, b.height + 1.1f, c.y + dz}, {2.2f, 1.6f, 1.6f}, city::kMetal, 0.f, false);
    if (index % 2 == 0) solid({c.x - dx, b.height + 1.6f, c.y - dz * 0.5f}, {1.8f, 2.6f, 1.8f}, city::kWood, 0.f, false);
  }
}

}  // namespace gx
