#include "engine/physics/RagdollBuilder.h"

#include <map>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace gx {

namespace {

struct Bone {
  const char* name;
  const char* parent;
  glm::vec3 local;        // joint position in the parent bone
  char shape;             // b box, s sphere, c capsule
  glm::vec3 center;       // collider centre in the bone
  glm::vec3 size;         // box size; sphere/capsule: x radius, y height
  int axis;               // capsule axis
  float massShare;
  glm::vec3 twist;        // the bone's length direction
  float twistLimit, swingLimit;
};

// Proportions of a 1.8 m adult; masses add up to one.
constexpr Bone kBones[] = {
    {"Hips", nullptr, {0.f, 1.0f, 0.f}, 'b', {0.f, 0.05f, 0.f}, {0.34f, 0.22f, 0.2f}, 1, 0.16f, {0, 1, 0}, 0, 0},
    {"Spine", "Hips", {0.f, 0.16f, 0.f}, 'b', {0.f, 0.2f, 0.f}, {0.36f, 0.4f, 0.2f}, 1, 0.28f, {0, 1, 0}, 15, 30},
    {"Head", "Spine", {0.f, 0.42f, 0.f}, 's', {0.f, 0.13f, 0.f}, {0.12f, 0.f, 0.f}, 1, 0.07f, {0, 1, 0}, 40, 40},
    {"UpperArm.L", "Spine", {-0.22f, 0.36f, 0.f}, 'c', {-0.14f, 0.f, 0.f}, {0.05f, 0.3f, 0.f}, 0, 0.035f, {-1, 0, 0}, 30, 70},
    {"LowerArm.L", "UpperArm.L", {-0.28f, 0.f, 0.f}, 'c', {-0.13f, 0.f, 0.f}, {0.045f, 0.28f, 0.f}, 0, 0.025f, {-1, 0, 0}, 20, 60},
    {"UpperArm.R", "Spine", {0.22f, 0.36f, 0.f}, 'c', {0.14f, 0.f, 0.f}, {0.05f, 0.3f, 0.f}, 0, 0.035f, {1, 0, 0}, 30, 70},
    {"LowerArm.R", "UpperArm.R", {0.28f, 0.f, 0.f}, 'c', {0.13f, 0.f, 0.f}, {0.045f, 0.28f, 0.f}, 0, 0.025f, {1, 0, 0}, 20, 60},
    {"UpperLeg.L", "Hips", {-0.1f, -0.04f, 0.f}, 'c', {0.f, -0.21f, 0.f}, {0.075f, 0.44f, 0.f}, 1, 0.11f, {0, -1, 0}, 20, 50},
    {"LowerLeg.L", "UpperLeg.L", {0.f, -0.44f, 0.f}, 'c', {0.f, -0.22f, 0.f}, {0.06f, 0.46f, 0.f}, 1, 0.065f, {0, -1, 0}, 10, 40},
    {"UpperLeg.R", "Hips", {0.1f, -0.04f, 0.f}, 'c', {0.f, -0.21f, 0.f}, {0.075f, 0.44f, 0.f}, 1, 0.11f, {0, -1, 0}, 20, 50},
    {"LowerLeg.R", "UpperLeg.R", {0.f, -0.44f, 0.f}, 'c', {0.f, -0.22f, 0.f}, {0.06f, 0.46f, 0.f}, 1, 0.065f, {0, -1, 0}, 10, 40},
};

}  // namespace

Ragdoll& buildHumanoidRagdoll(Object& root, float totalMass) {
  World& world = root.world();
  std::map<std::string_view, Object*> made;
  for (const Bone& b : kBones) {
    Object* parent = b.parent ? made.at(b.parent) : &root;
    Object& bone = world.create(b.name, parent);
    made[b.name] = &bone;
    bone.setTag("NPC");
    bone.setLayer(root.layer());
    bone.transform().setLocalPosition(b.local);
    if (b.shape == 'b') {
      auto& c = bone.add<BoxCollider>();
      c.setCenter(b.center);
      c.setSize(b.size);
    } else if (b.shape == 's') {
      auto& c = bone.add<SphereCollider>();
      c.setCenter(b.center);
      c.setRadius(b.size.x);
    } else {
      auto& c = bone.add<CapsuleCollider>();
      c.setCenter(b.center);
      c.setRadius(b.size.x);
      c.setHeight(b.size.y);
      c.setDirection(b.axis);
    }
    auto& body = bone.add<RigidBody>();
    body.setMass(totalMass * b.massShare);
    if (b.parent) {
      auto& j = bone.add<CharacterJoint>();
      j.setConnectedBody(parent->get<RigidBody>());
      j.setTwistAxis(b.twist);
      j.setSwingAxis(b.twist.y != 0.f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f));
      j.setTwistLimit(b.twistLimit);
      j.setSwing1Limit(b.swingLimit);
      j.setSwing2Limit(b.swingLimit);
    }
  }
  return root.add<Ragdoll>();
}

}  // namespace gx
