/*
 * Gives a humanoid's bones colliders, bodies and joints from one table, then puts a Ragdoll on the
 * root. A joint takes whatever body its parent object has by then, so in the table a parent's row
 * must stand before its child's. The bones either lie under the root already or are built there
 * first.
 */
#include "engine/physics/RagdollBuilder.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/HumanoidBones.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace gx {

namespace {

// One body per bone, sized to the skeleton (limbs hang down at rest, so their long axis is
// y). Masses are shares of the whole person and add up to one.
struct RagdollBody {
  int bone;
  char shape;              // b box, s sphere, c capsule
  glm::vec3 centre, size;  // box size; sphere x radius; capsule x radius, y height
  float massShare;
  // The axis the bone twists about, pointing along the limb: down for arms and legs, up for the
  // spine and head.
  glm::vec3 twist;
  float twistLimit, swingLimit;
};

constexpr RagdollBody kBodies[] = {
    {HumanoidBone::Hips, 'b', {0.f, 0.03f, 0.f}, {0.34f, 0.2f, 0.2f}, 0.16f, {0, 1, 0}, 0, 0},
    {HumanoidBone::Spine, 'b', {0.f, 0.24f, 0.f}, {0.38f, 0.46f, 0.22f}, 0.3f, {0, 1, 0}, 15, 30},
    {HumanoidBone::Head, 's', {0.f, 0.12f, 0.f}, {0.13f, 0.f, 0.f}, 0.07f, {0, 1, 0}, 40, 40},
    {HumanoidBone::UpperArmL, 'c', {0.f, -0.14f, 0.f}, {0.055f, 0.32f, 0.f}, 0.035f, {0, -1, 0}, 30, 70},
    {HumanoidBone::LowerArmL, 'c', {0.f, -0.16f, 0.f}, {0.045f, 0.34f, 0.f}, 0.025f, {0, -1, 0}, 20, 60},
    {HumanoidBone::UpperArmR, 'c', {0.f, -0.14f, 0.f}, {0.055f, 0.32f, 0.f}, 0.035f, {0, -1, 0}, 30, 70},
    {HumanoidBone::LowerArmR, 'c', {0.f, -0.16f, 0.f}, {0.045f, 0.34f, 0.f}, 0.025f, {0, -1, 0}, 20, 60},
    {HumanoidBone::UpperLegL, 'c', {0.f, -0.22f, 0.f}, {0.075f, 0.46f, 0.f}, 0.1f, {0, -1, 0}, 20, 50},
    {HumanoidBone::LowerLegL, 'c', {0.f, -0.24f, 0.f}, {0.065f, 0.5f, 0.f}, 0.06f, {0, -1, 0}, 10, 40},
    {HumanoidBone::UpperLegR, 'c', {0.f, -0.22f, 0.f}, {0.075f, 0.46f, 0.f}, 0.1f, {0, -1, 0}, 20, 50},
    {HumanoidBone::LowerLegR, 'c', {0.f, -0.24f, 0.f}, {0.065f, 0.5f, 0.f}, 0.06f, {0, -1, 0}, 10, 40},
};

// Walks up the parent indices to a bone with a negative one and joins the names on the way back,
// so a bone B under a top bone A gives "A/B".
std::string bonePath(int bone) {
  const RigBone& b = kHumanoidBones[static_cast<size_t>(bone)];
  std::string name(b.objectName);
  return b.parent < 0 ? name : bonePath(b.parent) + "/" + name;
}

}  // namespace

Ragdoll& addHumanoidRagdoll(Object& root, float totalMass) {
  for (const RagdollBody& b : kBodies) {
    Object* bone = root.findChild(bonePath(b.bone));
    if (!bone) {
      Log::error(fmt::format("ragdoll: \"{}\" has no bone {}; that limb stays without a body", root.name(), bonePath(b.bone)));
      // A missing bone costs its own row; the loop still dresses the bones it finds.
      continue;
    }
    bone->setTag("NPC");
    bone->setLayer(root.layer());
    if (b.shape == 'b') {
      auto& c = bone->add<BoxCollider>();
      c.setCenter(b.centre);
      c.setSize(b.size);
    } else if (b.shape == 's') {
      auto& c = bone->add<SphereCollider>();
      c.setCenter(b.centre);
      // A sphere's row uses x of its size alone.
      c.setRadius(b.size.x);
    } else {
      auto& c = bone->add<CapsuleCollider>();
      c.setCenter(b.centre);
      c.setRadius(b.size.x);
      // buildShape counts the round caps in the height: at scale 1 an upper arm of 0.32 with
      // radius 0.055 has 0.32 - 0.11 = 0.21 of straight cylinder.
      c.setHeight(b.size.y);
    }
    bone->add<RigidBody>().setMass(totalMass * b.massShare);
    // A bone directly under the root hangs from nothing, so it gets no joint and its row's axis
    // and limits go unused.
    if (Object* parent = bone->parent(); parent && parent != &root) {
      auto& j = bone->add<CharacterJoint>();
      j.setConnectedBody(parent->get<RigidBody>());
      j.setTwistAxis(b.twist);
      j.setSwingAxis({0.f, 0.f, 1.f});
      j.setTwistLimit(b.twistLimit);
      j.setSwing1Limit(b.swingLimit);
      j.setSwing2Limit(b.swingLimit);
    }
  }
  // Ragdoll::onCreate collects the bones' bodies, so it is added after them.
  return root.add<Ragdoll>();
}

Ragdoll& buildHumanoidRagdoll(Object& root, float totalMass) {
  buildBones(root.world(), root, kHumanoidBones);
  return addHumanoidRagdoll(root, totalMass);
}

}  // namespace gx
