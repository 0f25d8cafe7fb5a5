#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/PoseSource.h"
#include "engine/core/System.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace gx {

class Collider;
class Object;
class PhysicsScene;
class Runtime;
class StepInterpolation;

// The physics of a run: steps the simulation once per fixed step, keeps bodies and
// transforms in step both ways, reports triggers and collisions, and answers ray and
// overlap queries. Layer masks: bit i stands for object layer i.
class PhysicsWorld : public System, public PoseSource {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  glm::vec3 gravity() const;
  void setGravity(glm::vec3 gravity);

  // Objects on these two layers pass through each other (bodies by their object's layer,
  // other colliders by their own). Rays and overlap queries still see both.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool layersCollide(int layerA, int layerB) const;

  // Closest hit along the ray.
  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
  std::optional<RaycastHit> linecast(glm::vec3 from, glm::vec3 to, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);

  // How far drawing is between the last two steps (0..1), for RigidBody's interpolated pose.
  float interpolationAlpha() const;
  // Drawn between the last two steps: a moving body, a walking motor, an object with
  // StepInterpolation, and whatever hangs under one of them, rigidly. The rules still see
  // the pose of the last step.
  glm::mat4 drawnPose(const Object& o) const override;
  void addInterpolated(StepInterpolation& s) { interpolated_.push_back(&s); }
  void removeInterpolated(StepInterpolation& s);
  size_t bodyCount() const;
  size_t awakeBodyCount() const;

  void beforePhysicsStep() override;
  void physicsStep(float step) override;

  PhysicsScene& scene() { return *scene_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<PhysicsScene> scene_;
  std::vector<StepInterpolation*> interpolated_;
};

// The physics world of the current run, or null when the run has none.
PhysicsWorld* physicsWorldOf(Runtime& runtime);

}  // namespace gx
