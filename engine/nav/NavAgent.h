#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavArea.h"

namespace gx {

class NavSystem;

// Moves its object over the nav mesh as one member of the crowd: it steers round the other
// agents, and sets the object's position and facing every physics step. Enabling it puts
// the object on the nearest point of the mesh; disabling it takes it out of the crowd.
// Moving the object by hand places the agent where it was put.
class NavAgent : public Component {
 public:
  NavAgent() = default;
  // A copy (of a template) takes the settings, not the place in the crowd or the route.
  NavAgent(const NavAgent& other);
  ~NavAgent() override;

  // Plans the whole route now. False when there is none (unreachable, off the mesh, or the
  // agent is not placed); the previous destination then stays.
  bool setDestination(glm::vec3 target);
  glm::vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }

  // Sizes, speeds and rates below zero or not a number are logged and ignored.
  float speed() const { return speed_; }
  void setSpeed(float metresPerSecond);
  float acceleration() const { return acceleration_; }
  void setAcceleration(float metresPerSecondSquared);
  // Degrees per second the facing turns towards the direction of travel.
  float angularSpeed() const { return angularSpeed_; }
  void setAngularSpeed(float degreesPerSecond);
  float radius() const { return radius_; }
  void setRadius(float metres);
  float height() const { return height_; }
  void setHeight(float metres);

  // A stopped agent brakes and stands but keeps its route; resuming follows it on.
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped);

  // Along the route, not the straight line; 0 without a route.
  float remainingDistance() const;
  // remainingDistance() < metres, without measuring the route while the goal is plainly farther.
  bool remainingBelow(float metres) const;
  uint32_t areaMask() const { return areaMask_; }
  void setAreaMask(uint32_t mask);
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  glm::vec3 velocity() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavCrowd;
  friend class NavSystem;
  void pushSettings();
  // Negative or not-a-number settings are a caller's mistake: logged and ignored.
  bool accept(float value, float minimum, const char* what) const;

  NavSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  bool registered_ = false;
  bool inCrowdWanted_ = false;
  glm::vec3 triedAt_{0.f};  // where placing last failed
  glm::vec3 destination_{0.f};
  bool hasPath_ = false;
  float speed_ = 3.5f;
  float acceleration_ = 8.f;
  float angularSpeed_ = 120.f;
  float radius_ = 0.4f;
  float height_ = 1.8f;
  bool stopped_ = false;
  uint32_t areaMask_ = kNavAllAreas;
};

}  // namespace gx
