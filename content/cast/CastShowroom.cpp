/*
 * Lays the cast out for viewing. build() queues a step that makes the sun, the ground, the camera
 * and one object carrying CastShowroom; when that component starts, it makes a CastLibrary and
 * fills the lot group by group. The fillers ask the library for a template, place a copy and then
 * alter the copy, so the template stays as it was. findView() supplies the camera placement that
 * build() takes. Rows run along x, further groups at greater z.
 */
#include "content/cast/CastShowroom.h"

#include <array>
#include <string>

#include "content/cast/CastAnimations.h"
#include "content/cast/CastLibrary.h"
#include "content/cast/CastMaterials.h"
#include "content/cast/CastPalette.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

using namespace cast;

namespace {

// Position, then pitch, yaw and roll in degrees. The props camera, 15 up at z 11 and pitched 35
// down, looks at the ground near z 32.4 (11 + 15 / tan 35), between the two prop rows.
constexpr std::array<CastShowroom::View, 5> kViews{{
    {"all", {0.f, 16.f, -26.f}, {28.f, 0.f, 0.f}},
    {"people", {0.f, 2.2f, -7.5f}, {8.f, 0.f, 0.f}},
    {"cars", {0.f, 7.f, -4.f}, {22.f, 0.f, 0.f}},
    {"weapons", {17.f, 2.2f, -5.f}, {14.f, 0.f, 0.f}},
    {"props", {0.f, 15.f, 11.f}, {35.f, 0.f, 0.f}},
}};

constexpr float kPeopleRow = 0.f;
constexpr float kWeaponRow = 0.f;
constexpr float kWeaponsFrom = 14.f;  // right of the people
// Five cars stand in a row, so three rows hold up to 15 kinds; more kinds need another entry here.
constexpr float kCarRows[] = {10.f, 17.f, 24.f};
constexpr float kPropRow = 26.f;
constexpr float kBigPropRow = 40.f;

Object& place(World& world, const Object& source, glm::vec3 at, float yaw = 0.f) {
  return world.instantiate(source, at, math::euler(0.f, yaw, 0.f));
}

// People stand in the clips they would take in the city, so postures can be judged.
void people(World& world, CastLibrary& cast) {
  const std::array<const char*, 8> poses{"idle", "walk", "phone", "dance1", "sitAim", "angry", "wave", "dance3"};
  const float spacing = 1.4f;
  // Centres the whole row on zero: eight people from -7.7 to 2.1, the officers at 3.5 and 4.9, and
  // the deer at 7.7 with a wider gap.
  float x = -5.5f * spacing;
  for (size_t i = 0; i < poses.size(); ++i, x += spacing) {
    Object& man =
        place(world, cast.pedestrian(static_cast<int>(i), static_cast<int>(i) % 5), {x, 0.f, kPeopleRow}, 180.f);
    man.get<Animator>()->setController(CastAnimations::pose(RigKind::Humanoid, poses[i]));
    // The different remainders mix the accessories: figure 6 gets both sunglasses and a beard,
    // figure 7 gets none.
    if (i % 3 == 0) man.findChild("Hips/Spine/Head/Sunglasses")->setActive(true);
    if (i % 4 == 1) man.findChild("Hips/Spine/Head/Hat")->setActive(true);
    if (i % 4 == 2) man.findChild("Hips/Spine/Head/Beard")->setActive(true);
  }
  Object& aiming = place(world, cast.police(2), {x, 0.f, kPeopleRow}, 180.f);
  aiming.get<Animator>()->setController(CastAnimations::pose(RigKind::Humanoid, "aimPistol"));
  Object* hand = aiming.findChild("Hips/Spine/UpperArm.R/LowerArm.R");
  hand->findChild("Bat")->setActive(false);
  hand->findChild("Pistol")->setActive(true);
  // The flash is hidden separately from the pistol, so showing the pistol alone would not bring it
  // up.
  hand->findChild("Pistol/Muzzle")->setActive(true);
  Object& beating = place(world, cast.police(0), {x + spacing, 0.f, kPeopleRow}, 180.f);
  beating.get<Animator>()->setController(CastAnimations::pose(RigKind::Humanoid, "hitPlayer"));
  Object& deer = place(world, cast.deer(), {x + 3.f * spacing, 0.f, kPeopleRow}, 230.f);
  deer.get<Animator>()->setController(CastAnimations::pose(RigKind::Deer, "idle"));
}

void cars(World& world, CastLibrary& cast) {
  for (int i = 0; i < CarModel::kCount; ++i) {
    const auto kind = static_cast<CarKind>(i);
    // Car 8 lands in the second row (z 17) at x 5.5, and as 8 % 3 is 2 it is built for traffic.
    const float row = kCarRows[i / 5];
    const float x = (static_cast<float>(i % 5) - 2.f) * 5.5f;
    Object& car = place(world, cast.car(kind, i % 3 == 2 ? CarRole::Traffic : CarRole::Drivable), {x, 0.f, row},
                        kind == CarKind::Bus ? 200.f : 215.f);
    if (kind == CarKind::Formula) car.findChild("Man")->setActive(true);
  }
}

void weapons(World& world, CastLibrary& cast) {
  static const auto stand = Mesh::box({0.5f, 1.f, 0.5f});
  for (int i = 0; i < WeaponModel::kCount; ++i) {
    const float x = kWeaponsFrom + static_cast<float>(i) * 1.2f;
    Object& plinth = world.create("Stand" + std::to_string(i));
    // The box is 1 high and centred on its object, so at 0.5 it stands on the ground with its top
    // at 1, just under the weapon at 1.3.
    plinth.transform().setPosition({x, 0.5f, kWeaponRow});
    plinth.add<MeshRenderer>(stand, CastMaterials::of(kLightGrey));
    Object& held = place(world, cast.weapon(static_cast<WeaponKind>(i)), {x, 1.3f, kWeaponRow}, 240.f);
    held.transform().setLocalScale(glm::vec3(1.5f));
    // Figures without a weapon behaviour: the clips' events would have nobody to call.
    held.get<Animator>()->setEnabled(false);
  }
  place(world, cast.rocket(), {kWeaponsFrom + 7.f, 1.3f, kWeaponRow}, 240.f);
  place(world, cast.grenade(), {kWeaponsFrom + 8.f, 1.1f, kWeaponRow});
}

void props(World& world, CastLibrary& cast) {
  Object& (CastLibrary::*small[])() = {
      &CastLibrary::crate,      &CastLibrary::barrel,      &CastLibrary::trafficCone, &CastLibrary::bench,
      &CastLibrary::streetLamp, &CastLibrary::tree,        &CastLibrary::fence,       &CastLibrary::houseDoor,
      &CastLibrary::cashBundle, &CastLibrary::moneyPickup, &CastLibrary::ammoShelf,   &CastLibrary::grenadeCrate,
      &CastLibrary::tv,         &CastLibrary::cassette,    &CastLibrary::musicBox,    &CastLibrary::lightSwitch,
      &CastLibrary::savePoint,
  };
  float x = -16.f;
  for (auto make : small) {
    // Turned to face the cameras, which look north.
    Object& o = place(world, (cast.*make)(), {x, 0.f, kPropRow}, 180.f);
    // These tests go by object name, so a template renamed in the library loses its special
    // treatment here.
    if (o.name() == "Tv") o.child(0)->setActive(true);
    if (o.name() == "LightSwitch" || o.name() == "Cassette" || o.name() == "Cash")
      o.transform().setPosition({x, 1.f, kPropRow});
    // The fence needs more room: it stands at -2.8 and the next prop at 2.2, where the usual step
    // would give -0.6.
    x += o.name() == "Fence" ? 5.f : 2.2f;
  }
  place(world, cast.billboard(), {-14.f, 0.f, kBigPropRow}, 180.f);
  Object& wheel = place(world, cast.ferrisWheel(), {2.f, 0.f, kBigPropRow + 4.f}, 180.f);
  wheel.findChild("Rim")->transform().setLocalEulerAngles({0.f, 0.f, 10.f});
  place(world, cast.dinosaur(), {16.f, 0.f, kBigPropRow}, 200.f);
}

}  // namespace

// Compares names exactly and returns null for an unknown one. The pointer is into a constant
// table, so it stays valid for the whole run.
const CastShowroom::View* CastShowroom::findView(std::string_view name) {
  for (const View& v : kViews) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

void CastShowroom::build(SceneBuild& build, const View& view) {
  // The view is captured by value, so the step does not need the caller's object when it runs.
  build.step([view](World& world) {
    Object& sun = world.create("Sun");
    sun.transform().setEulerAngles({50.f, -35.f, 0.f});
    sun.add<Light>();

    Object& ground = world.create("Ground");
    ground.setTag("Ground");
    ground.add<MeshRenderer>(Mesh::plane({160.f, 160.f}, 16), CastMaterials::of(rgb(150, 165, 140))).castShadows =
        false;
    auto& floor = ground.add<BoxCollider>();
    floor.setSize({160.f, 1.f, 160.f});
    // Sunk by half its thickness, the slab has its top at y 0, level with the drawn plane.
    floor.setCenter({0.f, -0.5f, 0.f});

    Object& eye = world.create("ShowroomCamera");
    eye.transform().setPosition(view.position);
    eye.transform().setEulerAngles(view.degrees);
    eye.add<Camera>().fieldOfView = 50.f;

    world.create("Showroom").add<CastShowroom>();
  });
}

void CastShowroom::onStart() {
  World& world = object().world();
  CastLibrary cast(world);
  people(world, cast);
  weapons(world, cast);
  cars(world, cast);
  props(world, cast);
}

}  // namespace gx
