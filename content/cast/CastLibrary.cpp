#include "content/cast/CastLibrary.h"

#include <algorithm>
#include <string>

#include "content/cast/CastAnimations.h"
#include "content/cast/CastMaterials.h"
#include "content/cast/CastTags.h"
#include "content/cast/DeerModel.h"
#include "content/cast/GarageCars.h"
#include "content/cast/KeepLevel.h"
#include "content/cast/SeatLean.h"
#include "content/cast/PersonModel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/Wheel.h"

namespace gx {

using namespace cast;

namespace {

Object& named(Object& root, std::string_view path) { return *root.findChild(path); }

void draw(Object& o, const std::shared_ptr<Mesh>& mesh) { o.add<MeshRenderer>(mesh, CastMaterials::plain()); }

BoxCollider& box(Object& o, glm::vec3 size, glm::vec3 centre, bool trigger = false) {
  auto& c = o.add<BoxCollider>();
  c.setSize(size);
  c.setCenter(centre);
  c.setIsTrigger(trigger);
  return c;
}

void layTree(Object& o, int layer) {
  o.setLayer(layer);
  for (Object* c : o.children()) layTree(*c, layer);
}

constexpr float kPersonMass = 70.f;

}  // namespace

Object& CastLibrary::person(const char* name, bool officer, const PersonLook& look) {
  Object& root = world_.createTemplate(name);
  root.setTag(std::string(kPersonTag));
  root.setLayer(kPeopleLayer);
  PersonModel::build(world_, root, look);
  Object& seen = world_.create("Body", &root);
  seen.add<MeshRenderer>(PersonModel::viewBounds(), CastMaterials::plain()).castShadows = false;
  for (Object* c : root.children()) layTree(*c, kPeopleLayer);
  addHumanoidRagdoll(root, kPersonMass);

  auto& capsule = root.add<CapsuleCollider>();
  capsule.setRadius(0.3f);
  capsule.setHeight(1.8f);
  capsule.setCenter({0.f, 0.9f, 0.f});
  box(root, {0.8f, 1.7f, 0.8f}, {0.f, 0.9f, 0.f}, true);
  root.add<Animator>(CastAnimations::person());
  auto& voice = root.add<AudioSource>();
  voice.spatialBlend = 1.f;
  voice.minDistance = 2.f;
  voice.maxDistance = 40.f;

  Object& reach = world_.create("HitTrigger", &root);
  reach.setLayer(kPeopleLayer);
  auto& sphere = reach.add<SphereCollider>();
  sphere.setRadius(0.7f);
  sphere.setCenter({0.f, 1.f, 0.6f});
  sphere.setIsTrigger(true);
  // Always on: an officer beats through it, a walker stumbles when the player bumps into
  // it, and a walker who turns on the player beats through it too.

  if (officer) {
    Object& hand = named(root, "Hips/Spine/UpperArm.R/LowerArm.R");
    Object& bat = world_.create("Bat", &hand);
    bat.setLayer(kPeopleLayer);
    bat.transform().setLocalPosition({0.f, -0.3f, 0.f});
    draw(bat, PersonModel::baton());
    Object& pistol = world_.create("Pistol", &hand);
    pistol.setLayer(kPeopleLayer);
    pistol.transform().setLocalPosition({0.f, -0.3f, 0.f});
    draw(pistol, PersonModel::sidearm());
    pistol.setActive(false);
    Object& muzzle = world_.create("Muzzle", &pistol);
    muzzle.setLayer(kPeopleLayer);
    muzzle.transform().setLocalPosition({0.f, 0.05f, 0.2f});
    draw(muzzle, WeaponModel::muzzleFlash());
    muzzle.setActive(false);
  }
  return root;
}

Object& CastLibrary::pedestrian(int outfit, int skinTone) {
  return pedestrian(PersonModel::civilian(outfit, skinTone));
}

Object& CastLibrary::pedestrian(const PersonLook& look) { return person("man", false, look); }

Object& CastLibrary::police(int skinTone) { return person("popo", true, PersonModel::police(skinTone)); }

Object& CastLibrary::deer() {
  Object& root = world_.createTemplate("deer");
  root.setLayer(kPeopleLayer);
  DeerModel::build(world_, root);
  for (Object* c : root.children()) layTree(*c, kPeopleLayer);
  box(root, {0.5f, 1.3f, 1.5f}, {0.f, 0.9f, 0.1f});
  root.add<Animator>(CastAnimations::deer());
  root.add<AudioSource>().spatialBlend = 1.f;
  return root;
}

void CastLibrary::driverFigures(Object& car, const CarDesign& design) {
  const glm::vec3 seat = CarModel::seat(design);
  // Seated: the hips at the seat, the head under the roof.
  Object& man = world_.create("Man", &car);
  man.transform().setLocalPosition(seat - glm::vec3(0.f, 1.55f, 0.f));
  PersonModel::build(world_, man, PersonModel::civilian(0, 1));
  man.add<Animator>(CastAnimations::driver());
  man.setActive(false);
  Object& deer = world_.create("Deer", &car);
  deer.transform().setLocalPosition(seat - glm::vec3(0.f, 1.45f, 0.3f));
  DeerModel::build(world_, deer);
  deer.add<Animator>(CastAnimations::pose(RigKind::Deer, "idle"));
  deer.setActive(false);
  for (Object* figure : {&man, &deer}) layTree(*figure, kCarLayer);
}

Object& CastLibrary::car(CarKind kind, CarRole role) {
  Object& root = car(CarModel::design(kind), role);
  root.get<Vehicle>()->id = static_cast<int>(kind);
  return root;
}

Object& CastLibrary::garageCar(int id) {
  const GarageCar& spec = GarageCars::all()[static_cast<size_t>(id)];
  Object& root = car(GarageCars::design(id), CarRole::Drivable);
  root.setName(GarageCars::name(id));
  root.get<Vehicle>()->id = id;
  if (auto* engine = root.getInChildren<VehicleEngine>(true)) engine->maxTorque *= spec.power;
  for (Wheel* w : root.getAllInChildren<Wheel>(true)) w->grip *= spec.grip;
  return root;
}

Object& CastLibrary::car(const CarDesign& design, CarRole role) {
  const CarKind kind = design.kind;
  std::string name(design.name);
  if (role == CarRole::Traffic) name += "_Traffic";
  Object& root = world_.createTemplate(name);
  const float top = design.clearance + design.bodyHeight + design.cabinHeight;
  // From the wheels' axles up: kerbs meet the wheels first, and a shot low at a tyre
  // reaches the wheel's own collider rather than the body around it.
  const float bottom = std::clamp(design.wheelRadius, design.clearance + 0.1f, top - 0.25f);
  // The formula car's wheels stand free of its slim body.
  const float width = kind == CarKind::Formula ? 0.9f : design.width;
  CarLayout layout;
  layout.mass = design.mass;
  layout.width = width;
  layout.length = design.length;
  layout.bodyBottom = bottom;
  layout.bodyTop = top;
  layout.wheelRadius = design.wheelRadius;
  layout.halfTrack = CarModel::twoWheeler(kind) ? 0.f : design.halfTrack;
  layout.frontAxle = design.frontAxle;
  layout.rearAxle = design.rearAxle;
  layout.frontDrive = kind == CarKind::Compact || kind == CarKind::Taxi;
  layout.topSpeed = design.topSpeed;
  layout.canBoost = design.canBoost;
  layout.helpers = role != CarRole::Traffic;
  layout.follower = role == CarRole::Traffic;
  buildCar(root, layout);

  draw(named(root, "Body"), CarModel::body(design));
  for (std::string_view wheel : CarModel::wheelNames(kind)) {
    Object& tyre = world_.create("Tyre", &named(root, wheel));
    tyre.transform().setLocalScale({design.wheelWidth, design.wheelRadius, design.wheelRadius});
    draw(tyre, CarModel::wheel());
  }

  // Reaching a metre past each bumper, it meets a fence before the body does.
  Object& crash = world_.create("CrashZone", &root);
  box(crash, {width + 0.2f, top - bottom, design.length + 2.f}, {0.f, (top + bottom) * 0.5f, 0.f}, true);
  world_.create("CrashSound", &root).add<AudioSource>().spatialBlend = 1.f;

  Object& door = world_.create("CDoor", &root);
  door.setTag(std::string(kDoorZoneTag));
  door.transform().setLocalPosition({-design.width * 0.5f - 0.6f, 1.f, design.cabinOffset});
  box(door, {1.2f, 2.f, 1.8f}, glm::vec3(0.f), true);

  world_.create("FirstPersonView", &root).transform().setLocalPosition(CarModel::seat(design));
  driverFigures(root, design);
  if (kind == CarKind::Chair) {
    // The seat's own controller: the armchair leans back while the nitrous burns.
    Object& seat = world_.create("PewChair", &root);
    seat.transform().setLocalPosition(CarModel::chairBackHinge(design));
    draw(seat, CarModel::chairBack(design));
    seat.add<Animator>(CastAnimations::pewChair());
    seat.add<SeatLean>();
  }

  auto& vehicle = *root.get<Vehicle>();
  if (kind == CarKind::Bus) {
    vehicle.cameraHeight = 2.f;
    vehicle.cameraDistance = 5.f;
  } else if (CarModel::twoWheeler(kind) || kind == CarKind::Chair || kind == CarKind::Cart) {
    // Small things are followed from closer, or they vanish in the view.
    vehicle.cameraHeight = -0.6f;
    vehicle.cameraDistance = -1.5f;
  }
  layTree(root, kCarLayer);
  return root;
}

Object& CastLibrary::weapon(WeaponKind kind) {
  const WeaponDesign& design = WeaponModel::design(kind);
  Object& root = world_.createTemplate(std::string(design.name));
  root.setLayer(kHeldWeaponLayer);
  draw(root, WeaponModel::held(kind));
  root.add<Animator>(CastAnimations::weapon(kind));
  Object& muzzle = world_.create("Muzzle", &root);
  muzzle.setLayer(kHeldWeaponLayer);
  muzzle.transform().setLocalPosition(design.muzzle);
  if (kind != WeaponKind::Hand && kind != WeaponKind::Grenade) {
    draw(muzzle, WeaponModel::muzzleFlash());
    muzzle.setActive(false);
  }
  if (kind == WeaponKind::Grenade) {
    Object& inHand = world_.create("HandGrenade", &root);
    inHand.setLayer(kHeldWeaponLayer);
    inHand.transform().setLocalPosition(design.muzzle);
  }
  if (kind == WeaponKind::Launcher) {
    Object& loaded = world_.create("LoadedRocket", &root);
    loaded.setLayer(kHeldWeaponLayer);
    loaded.transform().setLocalPosition({0.f, 0.1f, 0.8f});
    draw(loaded, WeaponModel::rocket());
  }
  return root;
}

Object& CastLibrary::rocket() {
  Object& root = world_.createTemplate("Rocket");
  root.setLayer(kPropLayer);
  draw(root, WeaponModel::rocket());
  auto& rb = root.add<RigidBody>();
  rb.setMass(5.f);
  rb.setUseGravity(false);
  auto& hull = root.add<CapsuleCollider>();
  hull.setRadius(0.08f);
  hull.setHeight(0.7f);
  hull.setDirection(2);
  hull.setIsTrigger(true);
  Object& trail = world_.create("Trail", &root);
  trail.setLayer(kPropLayer);
  trail.transform().setLocalPosition({0.f, 0.f, -0.3f});
  trail.add<ParticleSystem>(ParticlePresets::smoke());
  return root;
}

Object& CastLibrary::grenade() {
  Object& root = world_.createTemplate("Grenade");
  root.setLayer(kPropLayer);
  draw(root, WeaponModel::grenade());
  root.add<RigidBody>().setMass(0.4f);
  root.add<SphereCollider>().setRadius(0.06f);
  return root;
}

Object& CastLibrary::prop(const char* name, PropMesh mesh, std::string_view tag) {
  Object& root = world_.createTemplate(name);
  if (!tag.empty()) root.setTag(std::string(tag));
  root.setLayer(kPropLayer);
  draw(root, PropModel::mesh(mesh));
  PropModel::addFarMeshes(*root.get<MeshRenderer>(), mesh);
  return root;
}

namespace {

// A loose prop: it falls, rolls and can be shot, grabbed and thrown.
void loose(Object& o, float mass) {
  o.setTag(std::string(kLoosePropTag));
  o.add<RigidBody>().setMass(mass);
}

}  // namespace

Object& CastLibrary::cashBundle() {
  Object& o = prop("Cash", PropMesh::CashBundle, kMoneyTag);
  o.setLayer(kPickupLayer);
  auto& rb = o.add<RigidBody>();
  rb.setMass(0.2f);
  // A bundle of notes flutters down: slowed by the air, and thicker to the ground than it
  // looks, it cannot pass through the ground in one step; the spin it bursts out with dies
  // down before it lands, or the light box would bounce off metres high.
  rb.setDrag(4.f);
  rb.setAngularDrag(3.f);
  box(o, {0.16f, 0.12f, 0.12f}, glm::vec3(0.f));
  return o;
}

Object& CastLibrary::moneyPickup() {
  Object& o = prop("MoneyPickup", PropMesh::MoneyPickup, kMoneyTag);
  box(o, {0.8f, 1.f, 0.8f}, {0.f, 0.4f, 0.f}, true);
  return o;
}

Object& CastLibrary::crate() {
  Object& o = prop("Crate", PropMesh::Crate);
  box(o, glm::vec3(1.f), {0.f, 0.5f, 0.f});
  loose(o, 20.f);
  return o;
}

Object& CastLibrary::barrel() {
  Object& o = prop("Barrel", PropMesh::Barrel);
  auto& c = o.add<CapsuleCollider>();
  c.setRadius(0.3f);
  c.setHeight(0.9f);
  c.setCenter({0.f, 0.45f, 0.f});
  loose(o, 30.f);
  return o;
}

Object& CastLibrary::trafficCone() {
  Object& o = prop("Cone", PropMesh::Cone);
  box(o, {0.35f, 0.7f, 0.35f}, {0.f, 0.35f, 0.f});
  loose(o, 3.f);
  return o;
}

Object& CastLibrary::bench() {
  Object& o = prop("Bench", PropMesh::Bench);
  box(o, {1.8f, 0.9f, 0.6f}, {0.f, 0.45f, 0.f});
  return o;
}

Object& CastLibrary::streetLamp() {
  Object& o = prop("StreetLamp", PropMesh::StreetLamp);
  auto& pole = o.add<CapsuleCollider>();
  pole.setRadius(0.15f);
  pole.setHeight(5.f);
  pole.setCenter({0.f, 2.5f, 0.f});
  return o;
}

Object& CastLibrary::tree() {
  Object& o = prop("Tree", PropMesh::Tree);
  auto& trunk = o.add<CapsuleCollider>();
  trunk.setRadius(0.2f);
  trunk.setHeight(3.f);
  trunk.setCenter({0.f, 1.5f, 0.f});
  return o;
}

Object& CastLibrary::fence() {
  Object& root = world_.createTemplate("Fence");
  root.setLayer(kPropLayer);
  constexpr int kPanels = 3;
  const float w = PropModel::kFencePanelWidth;
  for (int i = 0; i <= kPanels; ++i) {
    Object& post = world_.create("Post" + std::to_string(i), &root);
    post.setLayer(kPropLayer);
    post.transform().setLocalPosition({(i - kPanels * 0.5f) * w, 0.f, 0.f});
    draw(post, PropModel::mesh(PropMesh::FencePost));
  }
  for (int i = 0; i < kPanels; ++i) {
    Object& panel = world_.create("Panel" + std::to_string(i), &root);
    panel.setTag(std::string(kFenceTag));
    panel.setLayer(kPropLayer);
    panel.transform().setLocalPosition({(i + 0.5f - kPanels * 0.5f) * w, 0.f, 0.f});
    draw(panel, PropModel::mesh(PropMesh::FencePanel));
    PropModel::addFarMeshes(*panel.get<MeshRenderer>(), PropMesh::FencePanel);
    box(panel, {w, PropModel::kFenceHeight, 0.1f}, {0.f, PropModel::kFenceHeight * 0.5f, 0.f});
  }
  return root;
}

Object& CastLibrary::houseDoor() {
  Object& frame = prop("HouseDoor", PropMesh::DoorFrame);
  Object& hinge = world_.create("Hinge", &frame);
  hinge.setLayer(kPropLayer);
  hinge.transform().setLocalPosition({-PropModel::kDoorWidth * 0.5f, 0.f, 0.f});
  Object& panel = world_.create("Door", &hinge);
  panel.setTag(std::string(kHouseDoorTag));
  panel.setLayer(kPropLayer);
  draw(panel, PropModel::mesh(PropMesh::DoorPanel));
  box(panel, {PropModel::kDoorWidth, PropModel::kDoorHeight, 0.08f},
      {PropModel::kDoorWidth * 0.5f, PropModel::kDoorHeight * 0.5f, 0.f});
  return frame;
}

Object& CastLibrary::ammoShelf() {
  Object& o = prop("AmmoShelf", PropMesh::AmmoShelf, kAmmoTag);
  // Board by board, so loose things can stand on the shelves; the back panel still takes
  // every look at the wares.
  for (float x : {-0.75f, 0.75f}) box(o, {0.05f, 1.8f, 0.5f}, {x, 0.9f, 0.f});
  for (float y : {0.1f, 0.7f, 1.3f}) box(o, {1.55f, 0.04f, 0.5f}, {0.f, y, 0.f});
  box(o, {1.55f, 1.8f, 0.04f}, {0.f, 0.9f, -0.23f});
  return o;
}

Object& CastLibrary::grenadeCrate() {
  Object& o = prop("GrenadeCrate", PropMesh::GrenadeCrate, kGrenadeShopTag);
  box(o, {1.f, 0.7f, 0.7f}, {0.f, 0.35f, 0.f});
  return o;
}

Object& CastLibrary::tv() {
  Object& o = prop("Tv", PropMesh::Tv, kTvTag);
  Object& screen = world_.create("Screen", &o);
  screen.setLayer(kPropLayer);
  draw(screen, PropModel::mesh(PropMesh::TvScreen));
  screen.setActive(false);
  box(o, {1.1f, 0.8f, 0.5f}, {0.f, 0.4f, 0.f});
  return o;
}

Object& CastLibrary::cassette() {
  // Loose, so the fists can pick it up and carry it to a TV.
  Object& o = prop("Cassette", PropMesh::Cassette);
  box(o, {0.2f, 0.03f, 0.13f}, glm::vec3(0.f));
  loose(o, 0.1f);
  return o;
}

Object& CastLibrary::musicBox() {
  Object& o = prop("MusicBox", PropMesh::MusicBox, kInteractableTag);
  box(o, {0.9f, 0.66f, 0.3f}, {0.f, 0.33f, 0.f});
  return o;
}

Object& CastLibrary::lightSwitch() {
  Object& o = prop("LightSwitch", PropMesh::LightSwitch, kInteractableTag);
  box(o, {0.12f, 0.18f, 0.04f}, glm::vec3(0.f));
  Object& lamp = world_.create("Lamp", &o);
  lamp.setLayer(kPropLayer);
  lamp.transform().setLocalPosition({0.f, 1.f, 0.3f});
  draw(lamp, PropModel::mesh(PropMesh::Bulb));
  return o;
}

Object& CastLibrary::billboard() {
  Object& o = prop("Billboard", PropMesh::Billboard);
  box(o, {8.f, 3.f, 0.3f}, {0.f, 6.5f, 0.f});
  for (float x : {-2.5f, 2.5f}) {
    Object& leg = world_.create(x < 0.f ? "LegL" : "LegR", &o);
    leg.setLayer(kPropLayer);
    box(leg, {0.3f, 5.f, 0.3f}, {x, 2.5f, 0.f});
  }
  return o;
}

Object& CastLibrary::ferrisWheel() {
  Object& root = prop("FerrisWheel", PropMesh::FerrisStand);
  box(root, {9.f, 0.3f, 3.f}, {0.f, 0.15f, 0.f});
  Object& rim = world_.create("Rim", &root);
  rim.setLayer(kPropLayer);
  rim.transform().setLocalPosition({0.f, PropModel::kFerrisHub, 0.f});
  draw(rim, PropModel::mesh(PropMesh::FerrisRim));
  for (int i = 0; i < PropModel::kFerrisSeats; ++i) {
    const float a = 2.f * math::kPi * static_cast<float>(i) / PropModel::kFerrisSeats;
    Object& seat = world_.create("Seat" + std::to_string(i), &rim);
    seat.setLayer(kPropLayer);
    seat.transform().setLocalPosition(
        {std::sin(a) * PropModel::kFerrisRadius, std::cos(a) * PropModel::kFerrisRadius, 0.f});
    draw(seat, PropModel::mesh(PropMesh::FerrisSeat));
    seat.add<KeepLevel>();
  }
  return root;
}

Object& CastLibrary::dinosaur() {
  Object& o = prop("Dinosaur", PropMesh::Dinosaur);
  box(o, {2.6f, 4.2f, 4.f}, {0.f, 2.1f, 0.f});
  return o;
}

Object& CastLibrary::savePoint() {
  Object& o = prop("SavePoint", PropMesh::SavePoint, kSavePointTag);
  box(o, {2.f, 2.f, 2.f}, {0.f, 1.f, 0.f}, true);
  return o;
}

}  // namespace gx
