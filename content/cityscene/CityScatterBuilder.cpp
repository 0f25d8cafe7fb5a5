#include "content/cityscene/CityScatterBuilder.h"

#include <array>
#include <string>

#include "content/cast/PropModel.h"
#include "content/cityscene/CityPalette.h"
#include "content/cityscene/SceneMesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace gx {
namespace {

using Kind = CityPlan::ScatterKind;
constexpr float kStartClearance = 2.5f;

struct Model {
  std::shared_ptr<Mesh> mesh;
  glm::vec3 colliderCentre{0.f};
  glm::vec3 colliderSize{0.f};  // zero: walked through
};

std::array<Model, 5> makeModels() {
  std::array<Model, 5> m;
  m[static_cast<size_t>(Kind::Tree)] = {PropModel::mesh(PropMesh::Tree), {0.f, 1.5f, 0.f}, {0.4f, 3.f, 0.4f}};
  // The lamps stand on the kerb facing out, so the arm reaches over the road.
  m[static_cast<size_t>(Kind::Lamp)] = {PropModel::mesh(PropMesh::StreetLamp), {0.f, 2.5f, 0.f}, {0.3f, 5.f, 0.3f}};
  m[static_cast<size_t>(Kind::Bench)] = {PropModel::mesh(PropMesh::Bench), {0.f, 0.45f, 0.f}, {1.8f, 0.9f, 0.6f}};

  SceneMesh litter;
  litter.box({0.f, 0.02f, 0.f}, {0.25f, 0.04f, 0.18f}, city::kWhite);
  litter.box({0.3f, 0.06f, 0.1f}, {0.07f, 0.12f, 0.07f}, city::kRed);
  m[static_cast<size_t>(Kind::Litter)] = {litter.finish()};

  // A flower box under a sill.
  SceneMesh windowProp;
  windowProp.box({0.f, 0.f, -0.2f}, {1.2f, 0.3f, 0.35f}, city::kWood, 0.f, true);
  windowProp.box({0.f, 0.22f, -0.2f}, {1.1f, 0.18f, 0.3f}, city::kRed);
  m[static_cast<size_t>(Kind::WindowProp)] = {windowProp.finish()};
  return m;
}

}  // namespace

void CityScatterBuilder::build(World& world, CitySceneContext& ctx) {
  const std::array<Model, 5> models = makeModels();
  Object& root = world.create("Scatter", ctx.root);
  static constexpr std::array<const char*, 5> kNames{"Tree", "Lamp", "Bench", "Litter", "WindowProp"};
  const glm::vec3 start = ctx.plan->playerStart.position;
  for (const CityPlan::ScatterItem& item : ctx.plan->scatter) {
    const Model& model = models[static_cast<size_t>(item.kind)];
    // Nothing solid where the player appears: a tree there would wedge the capsule and fill
    // the first view with bark.
    const glm::vec3 d = item.placement.position - start;
    if (model.colliderSize != glm::vec3(0.f) && d.x * d.x + d.z * d.z < kStartClearance * kStartClearance) continue;
    Object& o = world.create(kNames[static_cast<size_t>(item.kind)], &root);
    o.setLayer(item.layer);
    o.transform().setPosition(item.placement.position);
    o.transform().setEulerAngles({0.f, item.placement.yaw, 0.f});
    auto& r = o.add<MeshRenderer>(model.mesh, ctx.kit.material());
    r.castShadows = item.kind == Kind::Tree || item.kind == Kind::Lamp;
    if (model.colliderSize != glm::vec3(0.f)) {
      auto& c = o.add<BoxCollider>();
      c.setSize(model.colliderSize);
      c.setCenter(model.colliderCentre);
    }
  }

  SceneMesh sign;
  sign.box({0.f, 1.4f, 0.f}, {0.08f, 2.8f, 0.08f}, city::kDarkMetal);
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
