#include "content/cityscene/CityFerrisWheel.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/cityscene/CityPalette.h"
#include "content/cityscene/CityScene.h"
#include "content/cityscene/SceneMesh.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/world/FerrisGate.h"
#include "game/world/FerrisWheel.h"

namespace gx {
namespace {

// A cabin hangs from its point on the rim: a rod, a roof on four posts and a floor with
// waist-high walls, open above them so the rider sees out.
std::shared_ptr<Mesh> cabin(glm::vec4 colour) {
  SceneMesh m;
  m.box({0.f, -0.2f, 0.f}, {0.08f, 0.4f, 0.08f}, city::kDarkMetal);
  m.box({0.f, -0.45f, 0.f}, {1.5f, 0.1f, 1.5f}, colour);
  for (float x : {-0.65f, 0.65f})
    for (float z : {-0.65f, 0.65f}) m.box({x, -1.05f, z}, {0.08f, 1.1f, 0.08f}, city::kWhite);
  m.box({0.f, -1.65f, 0.f}, {1.4f, 0.1f, 1.4f}, colour, 0.f, true);
  for (float side : {-0.68f, 0.68f}) {
    m.box({0.f, -1.4f, side}, {1.4f, 0.45f, 0.05f}, colour);
    m.box({side, -1.4f, 0.f}, {0.05f, 0.45f, 1.4f}, colour);
  }
  return m.finish();
}

// Standing in the cabin, the eyes clear its walls.
constexpr glm::vec3 kRiderEyes{0.f, -0.85f, 0.f};
// The ride looks straight out over the cabin's front wall, its corner posts at the edges of the view.
constexpr float kRideLookDown = 8.f;
// The cabins hang outside the rings, on the side that faces the middle of the city, so the
// rings never pass in front of a rider looking out.
constexpr float kCabinOut = 1.75f;
constexpr float kRingHalfGap = 0.9f;

}  // namespace

void CityFerrisWheel::raise(World& world, CitySceneContext& ctx, Object& root) {
  const CityPlan::Park& park = ctx.plan->park;
  Object& o = world.create("FerrisWheel", &root);
  ++ctx.scene->landmarks;
  const glm::vec2 bc = park.ferrisWheelBase.centre(), bs = park.ferrisWheelBase.size();
  ctx.kit.box(world, &o, "Base", {{bc.x, 1.f, bc.y}, {bs.x, 2.f, bs.y}}, city::kStone);

  const float r = park.ferrisWheelRadius;
  const glm::vec3 hub = park.ferrisWheelHub;
  SceneMesh frame;
  for (float z : {-1.2f, 1.2f})
    for (float side : {-1.f, 1.f}) {
      // Legs lean in from the base to the hub.
      const glm::vec3 foot{hub.x + side * r * 0.45f, 2.f, hub.z + z};
      const glm::vec3 mid = (foot + glm::vec3(hub.x, hub.y, hub.z + z)) * 0.5f;
      const float len = glm::distance(foot, glm::vec3(hub.x, hub.y, hub.z + z));
      const float tilt = std::atan2(hub.x - foot.x, hub.y - foot.y);
      glm::mat4 m = glm::translate(glm::mat4(1.f), mid);
      m = glm::rotate(m, -tilt, {0.f, 0.f, 1.f});
      frame.box(glm::scale(m, {0.4f, len, 0.4f}), city::kWhite);
    }
  frame.box(glm::scale(glm::translate(glm::mat4(1.f), hub), {0.8f, 0.8f, 3.2f}), city::kMetal);
  ctx.kit.detail(world, &o, "Frame", frame.finish());

  SceneMesh rim;
  constexpr int kSegments = 24;
  const float step = glm::two_pi<float>() / kSegments;
  for (int i = 0; i < kSegments; ++i) {
    const float a = step * static_cast<float>(i);
    for (float z : {-0.9f, 0.9f}) {
      glm::mat4 ring = glm::rotate(glm::mat4(1.f), a, {0.f, 0.f, 1.f});
      ring = glm::translate(ring, {r, 0.f, z});
      rim.box(glm::scale(ring, {0.25f, 2.f * r * std::sin(step * 0.5f) + 0.1f, 0.25f}), city::kRed);
      if (i % 2 == 0) {
        glm::mat4 spoke = glm::rotate(glm::mat4(1.f), a, {0.f, 0.f, 1.f});
        spoke = glm::translate(spoke, {r * 0.5f, 0.f, z});
        rim.box(glm::scale(spoke, {r, 0.12f, 0.12f}), city::kWhite);
      }
    }
  }
  // Each cabin hangs from an axle through both rings that reaches out to it.
  const glm::vec2 toCentre = -glm::vec2(hub.x, hub.z);
  const float out = toCentre.y >= 0.f ? 1.f : -1.f;
  const float axle = kCabinOut + kRingHalfGap;
  for (const glm::vec3& s : park.ferrisWheelSeats)
    rim.box(glm::scale(glm::translate(glm::mat4(1.f), s - hub + glm::vec3(0.f, 0.f, out * (axle * 0.5f - kRingHalfGap))),
                       {0.12f, 0.12f, axle + 0.1f}),
            city::kDarkMetal);
  Object& wheel = ctx.kit.detail(world, &o, "Wheel", rim.finish());
  wheel.transform().setPosition(hub);

  auto& ride = o.add<FerrisWheel>();
  ride.riderEyes = kRiderEyes;
  static constexpr std::array kSeatColours{city::kYellow, city::kBlue, city::kGreen, city::kRed};
  for (size_t k = 0; k < park.ferrisWheelSeats.size(); ++k) {
    Object& seat = ctx.kit.detail(world, &wheel, "Seat_" + std::to_string(k), cabin(kSeatColours[k % kSeatColours.size()]));
    seat.transform().setLocalPosition(park.ferrisWheelSeats[k] - hub + glm::vec3(0.f, 0.f, out * kCabinOut));
    ride.seats.emplace_back(seat);
  }

  if (!ride.seats.empty()) {
    Object& cam = world.create("FerrisWheelCam", ride.seats.front().get());
    cam.transform().setLocalPosition(kRiderEyes);
    cam.transform().setEulerAngles({kRideLookDown, out > 0.f ? 0.f : 180.f, 0.f});
    auto& camera = cam.add<Camera>();
    camera.nearClip = 0.1f;
    // Drawn over any other camera still on.
    camera.depth = 2.f;
    cam.setActive(false);
  }

  // The platform round the base, where a player walking up is offered the ride.
  Object& gate = ctx.kit.trigger(world, &o, "FerrisGate", "FerrisGate", {{bc.x, 1.5f, bc.y}, {bs.x + 5.f, 3.f, bs.y + 5.f}});
  gate.add<FerrisGate>();
}

}  // namespace gx
