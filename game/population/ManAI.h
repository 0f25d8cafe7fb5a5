#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/director/Bystander.h"

namespace gx {
class Animator;
class NavAgent;
class Object;
}  // namespace gx

// A person of the city: takes a posture or wanders between the manager's targets, runs off
// when frightened; an officer hunts the player, beating him on foot and shooting at a car.
class ManAI : public gx::Component, public Bystander {
 public:
  // Exactly 100 means unhurt; several rules test that value.
  int health = 100;
  // Damage units of one blow at the player.
  int damage = 10;
  float walkSpeed = 2.f;
  float runSpeed = 7.f;
  bool IsAlive = true;
  bool CanHit = false;
  bool CanGreet = true;
  bool IsPolice = false;
  bool IsShooter = false;
  bool IsIdle = false;
  bool IsShopkeeper = false;
  bool UseMobile = false;
  bool SitNAim = false;
  bool Angry = false;
  // 0 none, 1 to 4 that dance, above 4 a random one.
  int danceId = 0;
  bool IsChasingPlayer = false;
  // The skeleton with its bone meshes and ragdoll bodies; off while nobody sees the person.
  gx::Ref<gx::Object> rig;
  // An officer's gear in its hand: the baton while chasing, the pistol while standing to
  // shoot, and the flash at the pistol's mouth.
  gx::Ref<gx::Object> bat, pistol, muzzle;
  // Dress the person at random when it starts.
  bool Randomise = true;
  // One of each group is shown at start; a group may hold empty entries, for people who go
  // without.
  std::vector<gx::Ref<gx::Object>> Headwear, Eyewear, Moustaches, Beards;
  bool isRunning = false;
  bool scared = false;
  bool ducking = false;
  // The facing, in degrees, a standing officer turns to.
  glm::vec3 tarAngle{0.f};

  static void defineOperations(gx::Operations<ManAI>& ops);
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame() override;
  void onCloned(const gx::CloneMap& map) override;
  // A car entering the person's volume runs it over.
  void onTriggerEnter(gx::Collider& other) override;
  void HitByCar(gx::Collider& car);
  // An officer stands a car slower than this.
  static constexpr float kHarmlessCarSpeed = 2.f;

  // The top of the body, crown down, that counts as the head when a shot lands there.
  static constexpr float kHeadDepth = 0.3f;
  bool IsHeadHit(glm::vec3 point) const;
  // Every hit is the player's doing; the first one decides how the person takes it.
  void TakeDamage(int points, glm::vec3 force, bool headshot) override;
  void Die(glm::vec3 impulse, bool byPlayer, bool headshot);
  void SetBodies(bool ragdoll);
  void RemoveFromAiList();
  void EnableDestroy();
  void GoAfterPlayer();
  // Greets the player seen straight ahead within reach.
  void GetObjectInView();
  void Greet();
  static constexpr float kGreetReach = 15.f;
  bool markedForRemoval = false;

  // A pedestrian at full health runs off; the answer is true only when it was already
  // running, so the director counts the ones newly frightened.
  bool GetScared() override;
  void RunForLife();
  void Duck();
  void Scream();
  void RandomWalk();
  void SetRandomTarget();
  void SetPoliceTarget();
  void SetTarget(glm::vec3 position);
  // Under a metre of route left.
  bool HasReached() const;
  // What the person is doing, for the console and scripts.
  const char* mode() const;
  void EnableAgent();
  void ChasePlayer();
  void ShootCar();
  void StartHitting();
  void StopHitting();
  // A walker bumped by the player stumbles and cries out.
  void Tumble();
  // Clip events of the person's animations.
  void StopAgent(const std::string& stop);
  void StopAgentAnim(const std::string& stop);
  void Shoot();
  void ApplyDamage();
  void HitPlayer();
  void DeMuzzle();
  // Unseen, a person needs no skeleton; a living pedestrian no animation either. Officers
  // keep animating: their clips shoot and strike the player from out of sight too.
  void Optimize(bool visible);

 private:
  void choosePosture(bool disableAgentWhenSeated);
  void feedSpeed();
  void setSpeed(float metresPerSecond);
  void setStopped(bool stopped);
  void showGear(bool pistolOut);
  gx::NavAgent* agent() const;
  gx::Animator* anim() const;
  float speed() const;
  float lastSpeed_ = 0.f;
};
