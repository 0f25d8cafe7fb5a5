#pragma once

#include <glm/vec3.hpp>

namespace gx {

class Collider;
class Object;
class RigidBody;

// What a component learns when its object starts touching another one. Everything is seen
// from the receiving side: `collider`, `rigidBody` and `object` are the other party's.
struct Collision {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;
  Object* object = nullptr;
  // The first contact point; the normal points from the other party towards the receiver.
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  // The receiver's velocity minus the other's, at the first contact.
  glm::vec3 relativeVelocity{0.f};
  // Total impulse of the contact's first step, in N·s.
  float impulse = 0.f;
};

}  // namespace gx
