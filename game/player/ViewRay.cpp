/*
 * Casts a ray from the player's eyes that ignores the player. It first finds by halving where the
 * ray leaves the player's capsule, starts just past that point, then casts again once if it still
 * meets a part of the player. Each skipped stretch is taken off the reach, so direction must have
 * unit length.
 */
#include "game/player/ViewRay.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// How far a ray from `from` runs inside the motor's upright capsule (0 when it starts
// outside). Along a ray the inside of a capsule is one stretch, so halving finds its end.
float insideCapsule(const gx::CharacterMotor& motor, glm::vec3 from, glm::vec3 direction) {
  const glm::vec3 centre = motor.transform().position() + motor.center();
  const float r = motor.radius();
  // Half the length of the capsule's core segment: height 2 and radius 0.5 give 0.5. A height
  // below the diameter gives 0, a plain sphere.
  const glm::vec3 axis(0.f, std::max(0.f, motor.height() * 0.5f - r), 0.f);
  auto inside = [&](float t) {
    const glm::vec3 p = from + direction * t - centre;
    const float along = std::clamp(p.y, -axis.y, axis.y);
    return glm::length(p - glm::vec3(0.f, along, 0.f)) <= r;
  };
  if (!inside(0.f)) return 0.f;
  // No line inside the capsule is this long, so the upper end starts outside.
  float in = 0.f, out = motor.height() + 2.f * r;
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (in + out);
    (inside(mid) ? in : out) = mid;
  }
  return out;
}

}  // namespace

std::optional<gx::RaycastHit> ViewRay::cast(gx::PhysicsWorld& physics, const gx::Object& player, glm::vec3 from,
                                            glm::vec3 direction, float reach, uint32_t layers) {
  constexpr float kPast = 0.01f;
  if (const auto* capsule = player.get<gx::CharacterMotor>()) {
    const float inside = insideCapsule(*capsule, from, direction);
    if (inside > 0.f) {
      from += direction * (inside + kPast);
      reach -= inside + kPast;
    }
  }
  // The player must be a root object for this test to know its parts.
  for (int pass = 0; pass < 2 && reach > 0.f; ++pass) {
    auto hit = physics.raycast(from, direction, reach, layers);
    if (!hit || !hit->object || &hit->object->root() != &player) return hit;
    from = hit->point + direction * kPast;
    reach -= hit->distance + kPast;
  }
  return std::nullopt;
}
