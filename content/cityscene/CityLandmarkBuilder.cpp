/*
 * Raises the plan's landmarks and fits out the city with doors, fences, money and loose props.
 * There are two entry points: build() hangs the landmarks under one root, while buildFittings()
 * fills a root of its own. Both copy templates out of ctx.props, so those pointers must be set
 * before either runs. Shapes come from the kit, behaviour from components added on the spot or by
 * CityInteractables. The steps of build() also add to the scene's landmark count, which music
 * boxes and fittings leave alone.
 */
#include "content/cityscene/CityLandmarkBuilder.h"

#include <array>
#include <cmath>
#include <string>


#include "content/cast/PropModel.h"
#include "content/cityscene/CityCastProps.h"
#include "content/cityscene/CityFerrisWheel.h"
#include "content/cityscene/CityInteractables.h"
#include "content/cityscene/CityPalette.h"
#include "content/cityscene/CityScene.h"
#include "content/cityscene/SceneMesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/TextTable.h"
#include "engine/ui/Text.h"
#include "game/economy/GunId.h"
#include "game/economy/PropertyDealer.h"
#include "game/vehicles/Garage.h"
#include "game/vehicles/GaragePoint.h"
#include "game/population/BillboardManager.h"
#include "game/world/MissionTarget.h"

namespace gx {
namespace {

using Box = CityPlan::Box;

// A box standing on `p`, turned by the placement's yaw.
Box standing(const CityPlan::Placement& p, glm::vec3 size, glm::vec3 lift = glm::vec3(0.f)) {
  // The plan gives the point on the floor, a Box its centre, hence the half height: a post 1.6
  // tall is centred 0.8 up. The box holds no yaw, so callers pass that to the kit themselves.
  return {p.position + glm::vec3(0.f, size.y * 0.5f, 0.f) + lift, size};
}

// Yaw is in degrees: 0 looks along +z, 90 along +x.
glm::vec3 forwardOf(float yaw) { return {std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw))}; }
// Where local +x points after the turn: +x at yaw 0, -z at yaw 90.
glm::vec3 rightOf(float yaw) { return {std::cos(glm::radians(yaw)), 0.f, -std::sin(glm::radians(yaw))}; }

std::string str(int i) { return std::to_string(i); }

constexpr float kDoorFrameWidth = 1.2f;

// The match is exact and case-sensitive, and a name that is not listed falls through to Pistol.
WeaponType weaponKind(const std::string& name) {
  if (name == "ShotGun") return WeaponType::ShotGun;
  if (name == "Rifle") return WeaponType::Rifle;
  if (name == "launcher") return WeaponType::launcher;
  return WeaponType::Pistol;
}

// A gun's outline for the shop wall, along x: longer guns for the dearer kinds.
std::shared_ptr<Mesh> displayGun(const std::string& weapon) {
  // The receiver is centred on the origin and the barrel starts at or just inside its +x end: a
  // pistol's covers 0.1 to 0.22. The other kinds also get a wooden stock at the back; shotgun and
  // rifle share one outline.
  const bool pistol = weapon == "Pistol", launcher = weapon == "launcher";
  const float barrel = pistol ? 0.12f : launcher ? 0.7f : 0.45f;
  SceneMesh m;
  m.box({0.f, 0.f, 0.f}, {pistol ? 0.2f : 0.45f, 0.1f, 0.06f}, city::kDarkMetal);
  m.box({(pistol ? 0.1f : 0.22f) + barrel * 0.5f, 0.02f, 0.f}, {barrel, launcher ? 0.14f : 0.04f, 0.04f},
        launcher ? city::kOlive : city::kDarkMetal);
  m.box({pistol ? -0.05f : 0.05f, -0.1f, 0.f}, {0.06f, 0.14f, 0.05f}, city::kDarkMetal);
  if (!pistol) m.box({-0.32f, -0.03f, 0.f}, {0.22f, 0.1f, 0.05f}, city::kWood);
  return m.finish();
}

}  // namespace

void CityLandmarkBuilder::build(World& world, CitySceneContext& ctx) {
  Object& root = world.create("Landmarks", ctx.root);
  openGunShop(world, ctx, root);
  placeProperties(world, ctx, root);
  placeSmallLandmarks(world, ctx, root);
  CityFerrisWheel::raise(world, ctx, root);
  raiseDinosaur(world, ctx, root);
}

void CityLandmarkBuilder::openGunShop(World& world, CitySceneContext& ctx, Object& root) {
  const CityPlan::GunShop& shop = ctx.plan->gunShop;
  Object& o = world.create("GunShop", &root);
  ++ctx.scene->landmarks;
  // Each gun hangs flat on the back wall, barrel towards its own right, with its tag below: a white
  // card whose bar grows with the price, green once it is owned.
  for (const CityPlan::DisplayGun& gun : shop.guns) {
    Object& g = ctx.kit.detail(world, &o, "Gun_" + gun.weapon, displayGun(gun.weapon));
    g.setTag("WPN");
    g.transform().setPosition(gun.gun.position);
    g.transform().setEulerAngles({0.f, gun.gun.yaw, 0.f});
    // Solid, so the look probe finds it; it hangs on the wall, out of anyone's way.
    g.add<BoxCollider>().setSize({1.2f, 0.4f, 0.2f});
    Object& tag = ctx.kit.box(world, &o, "PriceTag_" + gun.weapon + "_" + gun.label,
                              {gun.priceTag, {0.5f, 0.25f, 0.03f}}, city::kWhite, gun.gun.yaw, false);
    // The bar is full from a price of 8000 up. Its centre shifts against rightOf() as it shrinks,
    // so one end stays put 0.21 from the card's middle: at 2000 the share is 0.25, the width 0.12
    // and the shift 0.15. The extra 0.02 of width leaves a sliver at price zero, and 0.02 forward
    // rests the bar on the card's face.
    const float share = std::min(1.f, static_cast<float>(gun.price) / 8000.f);
    Object& bar = ctx.kit.box(world, &tag, "Price",
                              {gun.priceTag + forwardOf(gun.gun.yaw) * 0.02f - rightOf(gun.gun.yaw) * (0.2f * (1.f - share)),
                               {0.4f * share + 0.02f, 0.06f, 0.01f}},
                              city::kRed, gun.gun.yaw, false);
    // Gun and tag are siblings under the shop, so the bar and label references stored here are
    // what ties the two together.
    auto& id = g.add<GunId>();
    id.price = gun.price;
    id.bought = gun.bought;
    id.weapon = weaponKind(gun.weapon);
    id.priceBar = bar;
    auto& label = tag.add<Text>();
    label.text = formatText("shop.PriceLabel", gun.name, gun.price);
    id.label = label;
  }
  // The shop's sign over its door, red so it reads from the end of the street.
  const CityPlan::Building& building = ctx.plan->buildings[static_cast<size_t>(shop.building)];
  const glm::vec3 out{building.front.x, 0.f, building.front.y};
  // The inverse of forwardOf(): a front of (1, 0) gives 90 degrees.
  const float facing = glm::degrees(std::atan2(out.x, out.z));
  ctx.kit.box(world, &o, "ShopSign", {building.door + out * 0.2f + glm::vec3(0.f, 3.2f, 0.f), {5.f, 1.f, 0.2f}},
              city::kRed, facing, false);
  // The sign is 0.2 thick and 0.2 out, so its face is 0.3 from the door; the band starts there and
  // ends at 0.32, which keeps it in view.
  ctx.kit.box(world, &o, "ShopSignBand", {building.door + out * 0.31f + glm::vec3(0.f, 3.2f, 0.f), {4.4f, 0.3f, 0.02f}},
              city::kWhite, facing, false);
  CityCastProps::place(world, *ctx.props.ammoShelf, &o, shop.ammoShelf);
  // Loose tins of rounds along the front of the upper shelves, to be shot off them.
  const CityPlan::Placement& shelf = shop.ammoShelf;
  int tins = 0;
  // Board heights above the shelf's base. Three tins stand on each, offset along the shelf and
  // 0.19 towards its front.
  for (float board : {0.72f, 1.32f}) {
    for (float along : {-0.5f, -0.05f, 0.45f}) {
      const glm::vec3 at = shelf.position + rightOf(shelf.yaw) * along + forwardOf(shelf.yaw) * 0.19f;
      Object& tin = CityCastProps::place(world, *ctx.props.crate, &o, {at + glm::vec3(0.f, board, 0.f), shelf.yaw},
                                         "AmmoTin_" + str(tins++));
      // Shrinks this copy, not the template, which buildFittings() still places at other sizes.
      tin.transform().setLocalScale({0.14f, 0.12f, 0.1f});
      if (auto* body = tin.get<RigidBody>()) body->setMass(0.5f);
    }
  }
  CityCastProps::place(world, *ctx.props.grenadeCrate, &o, shop.grenadeCrate);
  const CityPlan::LightSwitch& ls = ctx.plan->lightSwitch;
  CityInteractables::lightSwitch(CityCastProps::place(world, *ctx.props.lightSwitch, &o, ls.button), ls.light);
}

void CityLandmarkBuilder::placeProperties(World& world, CitySceneContext& ctx, Object& root) {
  int k = 0;
  for (const CityPlan::Property& p : ctx.plan->properties) {
    Object& o = world.create("Property_" + str(k++), &root);
    ++ctx.scene->landmarks;
    ctx.kit.box(world, &o, "Post", standing(p.sign, {0.12f, 1.6f, 0.12f}), city::kDarkMetal, p.sign.yaw);
    // Lifted 1.3, the sign overlaps the top 0.3 of its 1.6 post, so the two meet without a gap.
    Object& sign = ctx.kit.box(world, &o, "Propt_" + p.name, standing(p.sign, {1.4f, 0.9f, 0.08f}, {0.f, 1.3f, 0.f}),
                               city::kYellow, p.sign.yaw);
    // The tag and the dealer both go on the board, not on the post or the parent that groups them.
    sign.setTag("Propt");
    auto& dealer = sign.add<PropertyDealer>();
    dealer.price = p.price;
    dealer.lockObject = ctx.kit.box(world, &o, "Lock", p.lock, city::kRed);
    dealer.particlePos = p.particlePos;
  }
  for (const CityPlan::Garage& g : ctx.plan->garages) {
    // The volume covers the bay in front of the parking point, where a parked car stands.
    Object& o = ctx.kit.trigger(world, &root, "Garage_" + str(g.id), "Garage",
                                {g.parking.position + glm::vec3(0.f, 1.2f, 0.f), {3.6f, 2.4f, 6.f}}, g.parking.yaw);
    o.add<Garage>().garageId = g.id;
    world.create("GaragePoint", &o).add<GaragePoint>();
    ++ctx.scene->landmarks;
  }
}

void CityLandmarkBuilder::placeSmallLandmarks(World& world, CitySceneContext& ctx, Object& root) {
  const CityPlan& plan = *ctx.plan;
  int k = 0;
  for (const Box& save : plan.savePoints) {
    Object& o = ctx.kit.trigger(world, &root, "SavePoint_" + str(k++), "Save", save);
    // The plan gives the trigger volume by its centre, so the pad drops half the height to lie on
    // its floor.
    ctx.kit.model(world, &o, "Pad", PropModel::mesh(PropMesh::SavePoint),
                  {save.centre - glm::vec3(0.f, save.size.y * 0.5f, 0.f), 0.f});
    ++ctx.scene->landmarks;
  }

  Object& tv = world.create("TvSet", &root);
  ctx.kit.box(world, &tv, "Stand", standing(plan.tv, {1.4f, 0.6f, 0.5f}), city::kWood, plan.tv.yaw);
  // The lift of 0.6 is the height of the stand, so the two must change together.
  CityInteractables::tv(
      world, CityCastProps::place(world, *ctx.props.tv, &tv, {plan.tv.position + glm::vec3(0.f, 0.6f, 0.f), plan.tv.yaw}));
  ++ctx.scene->landmarks;

  CityInteractables::cassette(CityCastProps::place(world, *ctx.props.cassette, &root,
                                                   {plan.cassette.position + glm::vec3(0.f, 0.015f, 0.f), plan.cassette.yaw}));
  ++ctx.scene->landmarks;

  for (const CityPlan::Placement& m : plan.musicProps)
    CityInteractables::musicBox(CityCastProps::place(world, *ctx.props.musicBox, &root, m));

  // Restarts the count for the boards, where it picks the colour as well as the name: the fifth
  // board is red again.
  k = 0;
  static constexpr std::array kBoardColours{city::kRed, city::kBlue, city::kYellow, city::kGreen};
  // The boards turn to the player, each about its own middle.
  auto& boards = world.create("BillboardManager", &root).add<BillboardManager>();
  for (const CityPlan::Billboard& b : plan.billboards) {
    Object& o = world.create("Billboard_" + str(k) + "_" + b.text, &root);
    const glm::vec3 p = b.placement.position;
    // The parent is posed before its parts are added. They are given world positions, so moving it
    // afterwards would carry them off their places.
    o.transform().setPosition(p);
    o.transform().setEulerAngles({0.f, b.placement.yaw, 0.f});
    boards.billboards.emplace_back(o);
    ctx.kit.box(world, &o, "Board", {p, {b.size.x, b.size.y, 0.3f}}, kBoardColours[k % kBoardColours.size()],
                b.placement.yaw);
    // The board's front is 0.15 from its middle and the face starts at 0.16, clear of it. Being a
    // metre smaller each way, it leaves a coloured border half a metre wide.
    ctx.kit.box(world, &o, "Face", {p + forwardOf(b.placement.yaw) * 0.17f, {b.size.x - 1.f, b.size.y - 1.f, 0.02f}},
                city::kWhite, b.placement.yaw, false);
    // The underside of the board, where the legs end; they start at the building's height. The
    // extra 0.3 of length sinks 0.15 into roof and board alike. With the underside at 17 and the
    // roof at 15, a leg is 2.3 long and runs from 14.85 to 17.15.
    const float legs = p.y - b.size.y * 0.5f;
    const float roof = plan.buildings[static_cast<size_t>(b.building)].height;
    for (float side : {-1.f, 1.f})
      ctx.kit.box(world, &o, "Leg",
                  {glm::vec3(p.x, (roof + legs) * 0.5f, p.z) + rightOf(b.placement.yaw) * (side * b.size.x * 0.35f),
                   {0.25f, legs - roof + 0.3f, 0.25f}},
                  city::kDarkMetal, b.placement.yaw, false);
    ++k;
    ++ctx.scene->landmarks;
  }

  for (const CityPlan::MissionTarget& t : plan.missionTargets) {
    Object& o = ctx.kit.trigger(world, &root, "MissionTarget_" + str(t.index), "Target", t.volume);
    // The index comes from the plan, not from the loop, so reordering the list does not renumber
    // the targets.
    o.add<MissionTarget>().TargetIndex = t.index;
    const glm::vec3 floor = t.volume.centre - glm::vec3(0.f, t.volume.size.y * 0.5f, 0.f);
    // Volumes up to 8 wide in x get a chest on their floor; wider ones stay unmarked.
    if (t.volume.size.x <= 8.f)
      ctx.kit.box(world, &o, "Treasure", {floor + glm::vec3(0.f, 0.35f, 0.f), {1.f, 0.7f, 0.7f}}, city::kYellow);
    ++ctx.scene->landmarks;
  }
}

void CityLandmarkBuilder::raiseDinosaur(World& world, CitySceneContext& ctx, Object& root) {
  const CityPlan::Statue& d = ctx.plan->dinosaur;
  Object& o = world.create("DinosaurStatue", &root);
  ++ctx.scene->landmarks;
  const glm::vec2 c = d.base.centre(), s = d.base.size();
  o.transform().setPosition({c.x, 0.f, c.y});
  o.transform().setEulerAngles({0.f, d.yaw, 0.f});
  o.add<BoxCollider>().setSize({s.x, d.height, s.y});
  // The object stands on the ground and the centre is local to it, so half the height brings the
  // collider's bottom down to the ground.
  o.get<BoxCollider>()->setCenter({0.f, d.height * 0.5f, 0.f});

  // The cast's statue faces +z; the base is long in x, so it turns to stand along it.
  const float scale = std::min(s.x / 5.f, d.height / 4.2f);
  ctx.kit.model(world, &o, "Model", PropModel::mesh(PropMesh::Dinosaur), {{c.x, 0.f, c.y}, d.yaw + 90.f},
                glm::vec3(scale));
}

void CityLandmarkBuilder::buildFittings(World& world, CitySceneContext& ctx) {
  const CityPlan& plan = *ctx.plan;
  Object& root = world.create("Fittings", ctx.root);
  int k = 0;
  for (const CityPlan::Door& d : plan.doors) {
    // The cast's door fills a 1.2 m frame; the plan's doorways are wider.
    Object& door = CityCastProps::place(world, *ctx.props.houseDoor, &root, d.placement, "Door_" + str(k++));
    // Stretches the width alone: a doorway of 1.8 gives 1.5, with height and thickness unchanged.
    door.transform().setLocalScale({d.width / kDoorFrameWidth, 1.f, 1.f});
  }
  k = 0;
  for (const CityPlan::Fence& f : plan.fences) {
    Object& fence = world.create("Fence_" + str(k++), &root);
    for (const Box& piece : f.pieces) {
      // The panel runs along x; pieces along z turn a quarter.
      const bool alongX = piece.size.x >= piece.size.z;
      const float length = alongX ? piece.size.x : piece.size.z;
      // Length and height stretch to fill the piece, while the panel keeps its own thickness
      // whatever the piece's is. The sizes passed with the mesh below are the panel's unscaled
      // ones.
      const glm::vec3 scale{length / PropModel::kFencePanelWidth, piece.size.y / PropModel::kFenceHeight, 1.f};
      Object& panel = ctx.kit.model(world, &fence, "Fence", PropModel::mesh(PropMesh::FencePanel),
                                    {piece.centre - glm::vec3(0.f, piece.size.y * 0.5f, 0.f), alongX ? 0.f : 90.f},
                                    scale, {PropModel::kFencePanelWidth, PropModel::kFenceHeight, 0.12f},
                                    {0.f, PropModel::kFenceHeight * 0.5f, 0.f});
      panel.setTag("Fence");
      PropModel::addFarMeshes(*panel.get<MeshRenderer>(), PropMesh::FencePanel);
    }
  }
  k = 0;
  // Each pickup is turned 37 degrees further than the one before, so neighbours do not line up.
  // The amount is written into the copy's name and nowhere else here, so keep the number after the
  // underscore.
  for (const CityPlan::MoneyPickup& m : plan.money)
    CityCastProps::place(world, *ctx.props.money, &root, {m.position, static_cast<float>(k++) * 37.f},
                         "Money_" + str(m.amount));
  for (const CityPlan::Prop& p : plan.looseProps) {
    // A kind that is neither barrel nor cone becomes a crate.
    const Object& source = p.kind == CityPlan::PropKind::Barrel ? *ctx.props.barrel
                           : p.kind == CityPlan::PropKind::Cone ? *ctx.props.cone
                                                                : *ctx.props.crate;
    Object& prop = CityCastProps::place(world, source, &root, p.placement);
    // The cast's crate is a unit cube, sized here; barrels and cones come at their own size.
    if (&source == ctx.props.crate) prop.transform().setLocalScale(p.size);
    // The plan's mass replaces the template's, on copies that have a body.
    if (auto* body = prop.get<RigidBody>()) body->setMass(p.mass);
  }
}

}  // namespace gx
