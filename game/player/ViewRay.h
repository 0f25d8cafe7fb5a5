#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

namespace gx {
class Object;
class PhysicsWorld;
}  // namespace gx

// A ray from the player's eyes. The eyes sit inside the player's own capsule, which shares
// its layer with the city, and a ray that starts inside a capsule meets it at once however
// often it is cast again a little further on: this one starts where the ray leaves the
// capsule and goes on through any other part of the player's body it meets.
class ViewRay {
 public:
  static std::optional<gx::RaycastHit> cast(gx::PhysicsWorld& physics, const gx::Object& player, glm::vec3 from,
                                            glm::vec3 direction, float reach, uint32_t layers);
};
