#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/TriangleMesh.h"

namespace gx {

// The geometry a collider asks the physics world for, in the collider object's own axes and
// before its scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};  // box: full extents
  float radius = 0.5f;  // sphere, capsule
  float height = 2.f;   // capsule: tip to tip
  int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const TriangleMesh> mesh;
};

}  // namespace gx
