#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerScene.h"
#include "game/vehicles/CarScene.h"

namespace gx {
class Collider;
class Object;
class RigidBody;
}  // namespace gx

class PlayerController;
class MobileInputGet;
class CameraControl;
class BasicCameraInput;

// The hub of a game scene: the references the other roles reach through it, the police
// wanted level and a few world-wide services.
class GameManager : public gx::Component, public CarScene, public PlayerScene {
 public:
  using CarOrder = std::function<void()>;

  static inline gx::Ref<GameManager> Instance;
  static constexpr int kMaxWanted = 5;
  static constexpr float kScareRadius = 10.f;
  static constexpr float kRunMusicPause = 5.f;
  static constexpr float kCleanupDistance = 40.f;
  static constexpr float kCleanupRetry = 3.f;
  // A thrown prop keeps its body this long before the first look whether it is out of sight.
  static constexpr float kCleanupDelay = 8.f;
  static constexpr int kBlastDamage = 100;
  static constexpr float kBlastSpeed = 30.f;
  // A rocket reaches 12.5 m at strength 1; beyond these a blast throws cars out of the city
  // at hundreds of metres a second, which no weapon of ours can do.
  static constexpr float kMaxBlastRadius = 40.f;
  static constexpr float kMaxBlastStrength = 4.f;
  static constexpr float kFenceDowntime = 60.f;
  static constexpr float kCashLife = 40.f;
  // Closer than this to the waypoint the arrow stops turning.
  static constexpr float kArrowStill = 0.1f;
  // A driven car this close to the waypoint (across the ground) has reached it.
  static constexpr float kCarReach = 4.f;

  gx::Ref<gx::Object> grenade;
  gx::Ref<gx::Object> cash;
  gx::Ref<gx::Object> cullerCube;
  int32_t grenadeForce = 500;
  int32_t grenadeRadius = 10;
  gx::Ref<PlayerController> player;
  std::vector<gx::Ref<gx::Object>> activeGrenades;
  std::vector<gx::Ref<gx::Object>> fences;
  std::vector<gx::Ref<gx::RigidBody>> grabRbs;
  gx::Ref<MobileInputGet> carToDrive;
  gx::Ref<CameraControl> carCam;
  bool InTheCar = false;
  bool ShowMarker = false;
  gx::Ref<gx::Object> O_driftCar, O_Lambo, O_Rampy, O_Buggati, O_MuscleCar, O_Delorean, O_Formula;
  std::vector<gx::Ref<gx::Object>> garageCars;
  gx::Ref<gx::Object> ferrisWheelCam;
  gx::Ref<gx::Object> worldArrow;
  gx::Ref<gx::Object> worldMarker;
  glm::vec3 playerArrowOffset{0.f};
  glm::vec3 carArrowOffset{0.f};
  int32_t wantedLevel = 0;
  CarOrder currentOrder;
  std::vector<std::string> cheatCodes;
  gx::Ref<gx::Object> CarToSpawn;
  gx::Ref<BasicCameraInput> carCamInput;
  uint32_t scareMask = ~0u;
  bool CanPlayRunMusic = true;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  void WantedLevelUp();
  void WantedLevelDown();
  void VideoDownWanted();
  void VideoDownWantedCallBack();
  void Lookback(bool on);
  void BlurCams(bool on);
  float DistanceFromPlayer(glm::vec3 point) const;
  void ScarePeople(glm::vec3 point, bool playMusic);
  void AllowRunMusic();
  void ActivateMarker(bool on) override;
  void PositionMarker();
  void EnterOrExitCar();
  void EnterCar();
  void ExitCar();
  void EnableCarScripts(bool on);
  // Toggles stunt mode on the car being driven; whether it is now on.
  bool ActivateStunts();
  void OrderDrifty() { CarToSpawn = O_driftCar; }
  void OrderLambo() { CarToSpawn = O_Lambo; }
  void OrderRampy() { CarToSpawn = O_Rampy; }
  void OrderBuggati() { CarToSpawn = O_Buggati; }
  void OrderMuscleCar() { CarToSpawn = O_MuscleCar; }
  void OrderDelorean() { CarToSpawn = O_Delorean; }
  void SpawnOrderedCar();
  void SpawnFormula();
  void SpawnCar(int index);
  // Cheats (the phone's cheat app) and the grab switch; each toggle says whether it is now on.
  static constexpr int kCheatCar = 18;
  void ActivateCheat(int number);
  bool LowGravity();
  bool ScalePlayer(float scale);
  bool SuperSpeed();
  bool SuperSlap();
  bool ScaleAIPeople(float scale);
  void GrabIt(bool on);
  void DestroyLastRigidBody();
  bool Driving() const override { return InTheCar; }
  void SetCarToDrive(MobileInputGet* car) override;
  void HoldBody(gx::RigidBody& body) override;
  void ThrowBody(gx::RigidBody& body) override;
  void SpawnGrenade(gx::Object& source, glm::vec3 velocity, float delay);
  void ExplodeOldestGrenade();
  void MakeExplosion(glm::vec3 center, float radius, float strength);
  void BreakFence(gx::Object& piece) override;
  const std::vector<gx::Ref<gx::Object>>& GarageCars() const override { return garageCars; }
  void EnableLastFence();
  void SpawnCash(glm::vec3 point);
  // Into the Ferris wheel's cabin (the ride camera on, the player and his controls away) or
  // back out. Refused while driving or dead; asking for what already is changes nothing.
  void RideFerrisWheel(bool on);

  static void defineOperations(gx::Operations<GameManager>& ops);

 private:
  void blast(gx::Collider& collider, glm::vec3 center, float strength);
  gx::Object* spawnNearPlayer(const gx::Object& carTemplate);
  void standPlayerBeside(glm::vec3 carPosition, glm::quat carRotation);
  void leaveLostCar();
  void showDrivingHud(bool driving);
  // Stunt mode's pieces of the car switched off: no more scoring, tilt or free flips.
  static void endStunts(MobileInputGet& car);

  // Where the driven car was last seen, so a car taken away under the player still puts
  // him down there.
  glm::vec3 lastCarPosition_{0.f};
  glm::quat lastCarRotation_{1.f, 0.f, 0.f, 0.f};
};
