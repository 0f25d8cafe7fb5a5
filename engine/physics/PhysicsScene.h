#pragma once

// The Bullet world behind PhysicsWorld and the book-keeping that ties it to our objects;
// internal to the physics module (and, through BulletAccess.h, the vehicle module).

#include <btBulletDynamicsCommon.h>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/DepthBuckets.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace gx {

class CharacterMotor;
class Collider;
struct BodyState;
class Joint;
struct JointState;
class RigidBody;
class Runtime;

class PhysicsScene {
 public:
  // Stored in each Bullet object's user index, for pair filtering and queries.
  enum Role : int { kStatic = 0, kDynamic, kKinematic, kTrigger, kMotor };
  // Stored in the user index 2.
  enum Flags : int { kNoCollisions = 1, kMoving = 2, kEmpty = 4, kOnMotor = 8 };

  explicit PhysicsScene(Runtime& runtime);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  Runtime& runtime() { return runtime_; }

  void addCollider(Collider& c);
  // Switching a collider off ends its trigger contacts with exits, as leaving them would;
  // a collider that is being deleted just drops them.
  void removeCollider(Collider& c, bool reportExits = false);
  void rebuildCollider(Collider& c);
  void addBody(RigidBody& rb);
  // `rehome`: the body goes while its object stays, so its colliders turn static (or join
  // a body further up). Without it (the object is being freed) they are just dropped.
  void removeBody(RigidBody& rb, bool rehome);
  void applyBodySettings(RigidBody& rb);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  void unlinkJoint(Joint& j);

  void step(float dt);
  // Puts Bullet's objects where game code has moved ours.
  void syncFromTransforms();

  std::optional<RaycastHit> raycast(glm::vec3 from, glm::vec3 to, uint32_t mask, QueryTriggers triggers);
  std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, uint32_t mask, QueryTriggers triggers);

  size_t bodyCount() const { return bodies_.size(); }
  size_t awakeBodyCount() const;

  static Collider* colliderOf(const btCollisionObject* object, int childIndex);
  static bool shouldPair(const btCollisionObject& a, const btCollisionObject& b);
  // Whether objects on these two layers meet at all; pairs already touching keep touching
  // until they part.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const { return (layerCollides_[a & 31] >> (b & 31)) & 1u; }
  bool layersMeet(const btCollisionObject& a, const btCollisionObject& b) const;
  static void setFlag(btCollisionObject& o, int flag, bool on);
  // A collider standing on its own was moved by game code (or with what carries it).
  void looseMoved(Collider& c) { moved_.push_back(&c); }

 private:
  void place(Collider& c);
  void unplace(Collider& c);
  void addLoose(Collider& c, int role, int flags);
  void refreshMass(RigidBody& rb);
  void readdBody(RigidBody& rb);
  static void measureSweep(BodyState& st, bool empty);
  void stopFastBodiesAtSurfaces();
  static bool parks(const RigidBody& rb);
  void fitJoint(JointState& st);
  RigidBody* carrierBody(Collider& c) const;
  CharacterMotor* carrierMotor(Collider& c) const;
  void syncLoose(Collider& c);
  void wakeWithin(const btVector3& lo, const btVector3& hi);
  void linkJoints();
  void writeBack();
  void syncForQueries();

  Runtime& runtime_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::array<uint32_t, 32> layerCollides_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  DepthBuckets<RigidBody> bodies_;  // parents before children, so poses write back in order
  std::vector<Collider*> loose_;
  std::vector<Collider*> moved_;  // those of loose_ moved since they were last synced
  std::vector<btRigidBody*> wakeable_;  // the bodies in the world that are not kinematic
  bool wakeableStale_ = true;
  std::vector<CharacterMotor*> motors_;
  std::vector<Joint*> joints_;
  ContactReporter contacts_;
  uint64_t queriesSyncedFrame_ = ~uint64_t{0};
};

}  // namespace gx
