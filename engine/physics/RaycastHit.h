#pragma once

#include <glm/vec3.hpp>

namespace gx {

class Collider;
class Object;
class RigidBody;

struct RaycastHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  // The collider's own object; its tag is what shots react to.
  Object* object = nullptr;
  // The body the collider moves with, if any (a car's body sits on the parent of the
  // collider that a shot hits).
  RigidBody* rigidBody = nullptr;
};

}  // namespace gx
