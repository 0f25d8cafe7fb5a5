/*
 * Turns the contacts Bullet leaves after a step into trigger and collision hooks by comparing the
 * pairs that touch now with those kept from the last report. The pairs are gathered, sorted and
 * stored before a hook runs, because a hook may switch colliders off and so come back into
 * endTriggers() and edit the same lists. Both kept lists must stay sorted by Key, since the set
 * differences and the binary search depend on it. Only trigger pairs announce their end; a
 * collision pair just drops out.
 */
#include "engine/physics/ContactReporter.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Object.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"

namespace gx {

void ContactReporter::forget(Collider& c) {
  auto involves = [&c](const Key& k) { return k.a == &c || k.b == &c; };
  // Erasing keeps the rest in order, so the lists are still sorted for the next report().
  std::erase_if(triggerPairs_, involves);
  std::erase_if(collisionPairs_, involves);
}

void ContactReporter::endTriggers(Collider& c) {
  std::vector<Key> ended;
  for (const Key& k : triggerPairs_) {
    if (k.a == &c || k.b == &c) ended.push_back(k);
  }
  // The pairs go before the hooks run, so a hook that ends up here again for the same collider
  // finds nothing left to end twice.
  forget(c);
  // Hooks may switch off more colliders, which end their own pairs the same way.
  for (const Key& k : ended) {
    Collider& other = k.a == &c ? *k.b : *k.a;
    Ref<Collider> otherRef(other);
    sendTrigger(other, c, false);
    if (otherRef) sendTrigger(c, other, false);
  }
}

void ContactReporter::report(btCollisionDispatcher& dispatcher) {
  std::vector<Key> triggers;
  std::vector<Event> touches;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* touching = nullptr;
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) {
      // Bullet keeps points that are still slightly apart, with a negative distance meaning
      // overlap. A gap of 0.005 counts as touching for a collision, but a trigger needs real
      // overlap and ignores it further down.
      if (m->getContactPoint(p).getDistance() < 0.01f) touching = &m->getContactPoint(p);
    }
    if (!touching) continue;
    // On a body's compound shape the contact's index picks the child, and with it the collider;
    // other shapes carry their collider directly.
    Collider* a = PhysicsScene::colliderOf(m->getBody0(), touching->m_index0);
    Collider* b = PhysicsScene::colliderOf(m->getBody1(), touching->m_index1);
    if (!a || !b || a == b) continue;
    // Ordering the two by address gives a pair one key whichever way round Bullet lists it.
    bool swap = b < a;
    Key key{swap ? b : a, swap ? a : b};
    if (a->isTrigger() || b->isTrigger()) {
      if (touching->getDistance() < 0.f) triggers.push_back(key);
      continue;
    }
    Event e{key, {}, {}};
    float impulse = 0.f;
    for (int p = 0; p < m->getNumContacts(); ++p) impulse += m->getContactPoint(p).getAppliedImpulse();
    // The solver has already changed the speeds by now, so the one saved before the step is used.
    // Anything that isn't a rigid body, motors included, counts as still: a body falling at -5
    // onto a static floor gets -5, the floor +5.
    auto velocity = [](const btCollisionObject* o) {
      const btRigidBody* b = btRigidBody::upcast(o);
      auto* rb = b ? static_cast<RigidBody*>(b->getUserPointer()) : nullptr;
      return rb ? rb->state()->velocityBeforeStep : glm::vec3(0.f);
    };
    glm::vec3 va = velocity(m->getBody0()), vb = velocity(m->getBody1());
    glm::vec3 normal = toGlm(touching->m_normalWorldOnB);  // from b towards a
    glm::vec3 point = toGlm(touching->getPositionWorldOnB());
    Collision forA{b, b->attachedRigidBody(), &b->object(), point, normal, va - vb, impulse};
    Collision forB{a, a->attachedRigidBody(), &a->object(), point, -normal, vb - va, impulse};
    // The events were built in manifold order; when the key was swapped they must swap too, so
    // that forA goes to key.a.
    e.forA = swap ? forB : forA;
    e.forB = swap ? forA : forB;
    touches.push_back(e);
  }
  std::sort(triggers.begin(), triggers.end());
  triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
  std::sort(touches.begin(), touches.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  // One event is left for each pair, so a second manifold between the same colliders does not add
  // its impulse.
  touches.erase(std::unique(touches.begin(), touches.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
                touches.end());

  std::vector<Key> exits, enters;
  // With P and Q kept from before and Q and R touching now, P exits, R enters and Q stays silent.
  std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), triggers.begin(), triggers.end(),
                      std::back_inserter(exits));
  std::set_difference(triggers.begin(), triggers.end(), triggerPairs_.begin(), triggerPairs_.end(),
                      std::back_inserter(enters));
  std::vector<Event> newTouches;
  for (const Event& e : touches) {
    // This has to look at the previous step's pairs, so it comes before collisionPairs_ is
    // refilled.
    if (!std::binary_search(collisionPairs_.begin(), collisionPairs_.end(), e.key)) newTouches.push_back(e);
  }
  triggerPairs_ = std::move(triggers);
  collisionPairs_.clear();
  for (const Event& e : touches) collisionPairs_.push_back(e.key);

  // Hooks may remove or switch off colliders; each call checks its pair is still there.
  auto alive = [](Ref<Collider>& r) { return r.get() != nullptr; };
  auto send = [&](const Key& k, bool enter) {
    Ref<Collider> a(k.a), b(k.b);
    sendTrigger(*k.a, *k.b, enter);
    if (alive(a) && alive(b)) sendTrigger(*k.b, *k.a, enter);
  };
  for (const Key& k : exits) send(k, false);
  for (const Key& k : enters) send(k, true);
  for (const Event& e : newTouches) {
    Ref<Collider> a(e.key.a), b(e.key.b);
    sendCollision(*e.key.a, e.forA);
    if (alive(a) && alive(b)) sendCollision(*e.key.b, e.forB);
  }
}

namespace {
// The components that hear about a contact: those on the collider's object and, when the
// collider rides a body elsewhere in the tree, those on the body's object.
std::vector<Ref<Component>> listeners(Collider& c, uint32_t hook) {
  // A separate list of references lets hooks add or remove components without upsetting the walk
  // over them.
  std::vector<Ref<Component>> out;
  Object* objects[2] = {&c.object(), nullptr};
  if (RigidBody* rb = c.attachedRigidBody(); rb && &rb->object() != &c.object()) objects[1] = &rb->object();
  for (Object* o : objects) {
    if (!o) continue;
    // An object on its way out hears nothing more, as in the middle of a scene change.
    if (o->removing()) continue;
    for (const auto& comp : o->components()) {
      if ((comp->type().hooks & hook) && comp->isActiveAndEnabled()) out.emplace_back(comp.get());
    }
  }
  return out;
}
}  // namespace

void ContactReporter::sendTrigger(Collider& self, Collider& other, bool enter) {
  Ref<Collider> otherRef(other);
  for (auto& ref : listeners(self, kHookTrigger)) {
    Component* c = ref.get();
    // Checked again for each listener, as the hook before it may have destroyed either one.
    if (!c || !otherRef) continue;
    if (enter) {
      c->onTriggerEnter(other);
    } else {
      c->onTriggerExit(other);
    }
  }
}

void ContactReporter::sendCollision(Collider& self, const Collision& collision) {
  Ref<Collider> otherRef(collision.collider);
  for (auto& ref : listeners(self, kHookCollision)) {
    Component* c = ref.get();
    if (c && otherRef) c->onCollisionEnter(collision);
  }
}

}  // namespace gx
