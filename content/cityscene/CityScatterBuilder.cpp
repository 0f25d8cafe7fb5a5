/*
 * Stands the plan's scattered items and street signs in the world, all under one "Scatter" object.
 * The plan, the root and the cast's props must be in the context before build runs. Litter, window
 * props and signs are drawn from meshes made once per call and shared, while trees, lamps and
 * benches are placed from the cast's props.
 */
#include "content/cityscene/CityScatterBuilder.h"

#include <array>
#include <string>

#include "content/cityscene/CityCastProps.h"
#include "content/cityscene/CityPalette.h"
#include "content/cityscene/SceneMesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace gx {
namespace {

using Kind = CityPlan::ScatterKind;
constexpr float kStartClearance = 2.5f;

// Litter and window props are the city's own: small, many, drawn only up close.
std::shared_ptr<Mesh> litterMesh() {
  SceneMesh litter;
  // Each centre is half its box's height above zero, so both pieces rest on the ground at the
  // item's position.
  litter.box({0.f, 0.02f, 0.f}, {0.25f, 0.04f, 0.18f}, city::kWhite);
  litter.box({0.3f, 0.06f, 0.1f}, {0.07f, 0.12f, 0.07f}, city::kRed);
  return litter.finish();
}

// A flower box under a sill.
std::shared_ptr<Mesh> windowPropMesh() {
  SceneMesh windowProp;
  // The trough hangs above the street and is seen from below, so it needs its bottom face. It
  // spans z -0.375 to -0.025, just clear of the plane through its origin.
  windowProp.box({0.f, 0.f, -0.2f}, {1.2f, 0.3f, 0.35f}, city::kWood, 0.f, true);
  windowProp.box({0.f, 0.22f, -0.2f}, {1.1f, 0.18f, 0.3f}, city::kRed);
  return windowProp.finish();
}

}  // namespace

void CityScatterBuilder::build(World& world, CitySceneContext& ctx) {
  Object& root = world.create("Scatter", ctx.root);
  const std::shared_ptr<Mesh> litter = litterMesh(), windowProp = windowPropMesh();
  const glm::vec3 start = ctx.plan->playerStart.position;
  for (const CityPlan::ScatterItem& item : ctx.plan->scatter) {
    Object* o = nullptr;
    if (item.kind == Kind::Litter || item.kind == Kind::WindowProp) {
      o = &world.create(item.kind == Kind::Litter ? "Litter" : "WindowProp", &root);
      o->transform().setPosition(item.placement.position);
      o->transform().setEulerAngles({0.f, item.placement.yaw, 0.f});
      o->add<MeshRenderer>(item.kind == Kind::Litter ? litter : windowProp, ctx.kit.material()).castShadows = false;
    } else {
      // Nothing solid where the player appears: a tree there would wedge the capsule and
      // fill the first view with bark.
      const glm::vec3 d = item.placement.position - start;
      // Height is ignored and squares are compared: an item 2 along x and 1 along z gives 5, under
      // 6.25, and is skipped; 2 and 2 gives 8 and is placed.
      if (d.x * d.x + d.z * d.z < kStartClearance * kStartClearance) continue;
      // A kind not named here or above ends up as a bench, so a new one needs its own case.
      const Object& source = item.kind == Kind::Tree   ? *ctx.props.tree
                             : item.kind == Kind::Lamp ? *ctx.props.lamp
                                                       : *ctx.props.bench;
      o = &CityCastProps::place(world, source, &root, item.placement);
    }
    o->setLayer(item.layer);
  }

  SceneMesh sign;
  sign.box({0.f, 1.4f, 0.f}, {0.08f, 2.8f, 0.08f}, city::kDarkMetal);
  // The plates cross at right angles. The lower one ends at 2.4 and the upper starts at 2.45, so
  // they don't cut into each other.
  sign.box({0.f, 2.6f, 0.f}, {1.4f, 0.3f, 0.04f}, city::kGreen, 45.f);
  sign.box({0.f, 2.25f, 0.f}, {1.4f, 0.3f, 0.04f}, city::kGreen, -45.f);
  std::shared_ptr<Mesh> signMesh = sign.finish();
  for (const CityPlan::StreetSign& s : ctx.plan->streetSigns) {
    Object& o = world.create("StreetSign_" + s.text, &root);
    o.setLayer(s.layer);
    o.transform().setPosition(s.placement.position);
    o.transform().setEulerAngles({0.f, s.placement.yaw, 0.f});
    o.add<MeshRenderer>(signMesh, ctx.kit.material()).castShadows = false;
  }
}

}  // namespace gx
