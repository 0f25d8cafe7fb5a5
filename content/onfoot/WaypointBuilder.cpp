/*
 * Builds the waypoint's two objects, a marker with its trigger volume and an arrow, and hands both
 * to the director switched off. The director also gets the offsets for the arrow, one for a player
 * on foot and a higher, longer one for a car.
 */
#include "content/onfoot/WaypointBuilder.h"

#include <memory>

#include "content/cast/MeshKit.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/director/GameManager.h"

namespace {

constexpr glm::vec4 kGold{1.f, 0.78f, 0.1f, 1.f};
constexpr glm::vec4 kDeepGold{0.85f, 0.5f, 0.05f, 1.f};
constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

void draw(gx::Object& o, std::shared_ptr<gx::Mesh> mesh) {
  o.add<gx::MeshRenderer>(std::move(mesh), std::make_shared<gx::Material>()).castShadows = false;
}

}  // namespace

void WaypointBuilder::build(gx::World& world, GameManager& director) {
  gx::Object& marker = world.create("WorldMarker");
  marker.setTag("Finish");
  gx::MeshKit pillar;
  pillar.prism({0.f, 0.f, 0.f}, 1.6f, 0.15f, kDeepGold, 16);
  // The shaft starts at 0.15, where the base disc ends, and rises 40 from there.
  pillar.prism({0.f, 0.15f, 0.f}, 0.35f, 40.f, kGold, 8);
  pillar.prism({0.f, 3.f, 0.f}, 0.8f, 0.4f, kWhite, 12);
  draw(marker, pillar.build());
  auto& volume = marker.add<gx::BoxCollider>();
  // With its centre at 20, a volume 80 tall reaches from 20 below the marker's origin to 60 above
  // it.
  volume.setSize({4.f, 80.f, 4.f});
  volume.setCenter({0.f, 20.f, 0.f});
  volume.setIsTrigger(true);
  marker.setActive(false);

  gx::Object& arrow = world.create("WorldArrow");
  gx::MeshKit shape;
  // Along +z, the way it points; a lookAt turns +z at the waypoint.
  // A flat arrow, shaft and head, thin enough not to hide the street behind it.
  shape.box({0.f, 0.f, -0.3f}, {0.16f, 0.06f, 0.5f}, kGold);
  // The quarter turn about x lays the taper along +z. The shaft ends at z -0.05, and the head, 0.4
  // long around 0.15, runs from there to 0.35.
  shape.taper({0.f, 0.f, 0.15f}, {0.5f, 0.4f, 0.08f}, {0.f, 1.f}, kDeepGold, 0.f, {90.f, 0.f, 0.f});
  draw(arrow, shape.build());
  arrow.setActive(false);

  director.worldMarker = marker;
  director.worldArrow = arrow;
  director.playerArrowOffset = {0.f, 0.f, kPlayerArrowReach};
  director.carArrowOffset = {0.f, kCarArrowHeight, kCarArrowReach};
}
