#pragma once

// Turns Bullet's contact manifolds into our trigger and collision hooks; internal to the
// physics module.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <compare>
#include <vector>

#include "engine/physics/Collision.h"

namespace gx {

class Collider;

class ContactReporter {
 public:
  // After a step: pairs that started or stopped touching since the last step tell both sides
  // (trigger exits first, then trigger enters, then collisions).
  void report(btCollisionDispatcher& dispatcher);
  // A collider left the world: its pairs end without a word.
  void forget(Collider& c);
  // A collider was switched off: its pairs end, and its trigger contacts end with an exit
  // to both sides, so a door zone switched off under the player lets him go.
  void endTriggers(Collider& c);

 private:
  struct Key {
    Collider* a;
    Collider* b;
    auto operator<=>(const Key&) const = default;
  };
  struct Event {
    Key key;
    Collision forA, forB;
  };

  static void sendTrigger(Collider& self, Collider& other, bool enter);
  static void sendCollision(Collider& self, const Collision& collision);

  std::vector<Key> triggerPairs_;
  std::vector<Key> collisionPairs_;
};

}  // namespace gx
