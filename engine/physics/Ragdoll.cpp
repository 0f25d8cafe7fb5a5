#include "engine/physics/Ragdoll.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"

namespace gx {

namespace {
Object* findBone(Object& o, std::string_view name) {
  for (Object* c : o.children()) {
    if (c->name() == name) return c;
    if (Object* found = findBone(*c, name)) return found;
  }
  return nullptr;
}
}  // namespace

void Ragdoll::onCreate() {
  findBodies();
  apply();
}

void Ragdoll::onCloned(const CloneMap&) { bodies_.clear(); }

void Ragdoll::findBodies() {
  bodies_.clear();
  for (std::string_view name : kBoneNames) {
    if (Object* bone = findBone(object(), name)) {
      if (RigidBody* rb = bone->get<RigidBody>()) bodies_.emplace_back(rb);
    }
  }
}

std::vector<RigidBody*> Ragdoll::bodies() const {
  std::vector<RigidBody*> out;
  for (const auto& ref : bodies_) {
    if (RigidBody* rb = ref.get()) out.push_back(rb);
  }
  return out;
}

void Ragdoll::setDead(bool dead) {
  dead_ = dead;
  if (bodies_.empty()) findBodies();
  apply();
}

void Ragdoll::apply() {
  for (RigidBody* rb : bodies()) {
    rb->setIsKinematic(!dead_);
    rb->setDetectCollisions(dead_);
    // A body lying on the ground has its head and hands tremble against their joints' limits
    // and the ground at a few turns a second, however still its bones' pivots stand; judged
    // by spin as well it would never sleep, and every corpse in the street would cost a full
    // step of its own forever. It sleeps once no bone's pivot has moved 0.8 m/s for two seconds.
    rb->setSleepSpin(kRestingSpin);
    if (dead_) {
      rb->setVelocity(glm::vec3(0.f));
      rb->setAngularVelocity(glm::vec3(0.f));
    }
  }
}

void Ragdoll::addImpulseToFirstBody(glm::vec3 impulse) {
  if (bodies_.empty()) findBodies();
  auto list = bodies();
  if (!list.empty()) list.front()->addForce(impulse, ForceMode::Impulse);
}

}  // namespace gx
