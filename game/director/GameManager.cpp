#include "game/director/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/director/MainCamera.h"
#include "game/host/AndroidTool.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "game/startup/Loader.h"
#include "game/vehicles/BasicCameraInput.h"
#include "game/vehicles/MobileInputGet.h"
#include "game/weapons/Shooter.h"
#include "game/world/AudioManager.h"

void GameManager::defineOperations(gx::Operations<GameManager>& ops) {
  ops.add("AllowRunMusic", &GameManager::AllowRunMusic);
  ops.add("DestroyLastRigidBody", &GameManager::DestroyLastRigidBody);
  ops.add("VideoDownWanted", &GameManager::VideoDownWanted);
  ops.add("VideoDownWantedCallBack", &GameManager::VideoDownWantedCallBack);
  ops.add("WantedLevelUp", &GameManager::WantedLevelUp);
  ops.add("WantedLevelDown", &GameManager::WantedLevelDown);
}

void GameManager::onCreate() {
  Instance = *this;
  if (gx::Object* p = object().world().findWithTag("Player")) player = p->get<PlayerController>();
  if (gx::Object* cam = MainCamera::object(object().world())) shooter = cam->get<Shooter>();
}

void GameManager::onDestroy() {
  if (Instance == this) Instance.reset();
}

void GameManager::onStart() {
  if (Loader::Instance) Loader::Instance->IsLoading = false;
}

void GameManager::onFrame() {
  // The hidden player rides along, so it steps out where the car stopped and the map
  // follows the car.
  if (InTheCar && carToDrive && player) {
    gx::Transform& car = carToDrive->transform();
    player->transform().setPositionAndRotation(car.position(), car.rotation());
  }
}

void GameManager::WantedLevelUp() {
  if (wantedLevel >= kMaxWanted) return;
  ++wantedLevel;
  if (UIManager::Instance) UIManager::Instance->UpdateWantedText(wantedLevel);
  if (AIManager::Instance) AIManager::Instance->SpawnPoPos(2);
}

void GameManager::WantedLevelDown() {
  if (wantedLevel <= 0) return;
  --wantedLevel;
  if (UIManager::Instance) UIManager::Instance->UpdateWantedText(wantedLevel);
}

void GameManager::VideoDownWanted() {
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick,
                                    AdCallBack::bind(*this, &GameManager::VideoDownWantedCallBack));
}

void GameManager::VideoDownWantedCallBack() {
  wantedLevel = 0;
  if (UIManager::Instance) UIManager::Instance->UpdateWantedText(0);
}

void GameManager::Lookback(bool on) {
  if (carCamInput) carCamInput->lookRot = on ? -1.f : 0.f;
}

void GameManager::BlurCams(bool on) {
  if (InTheCar) {
    if (gx::Object* cam = MainCamera::object(object().world()))
      if (auto* anim = cam->get<gx::Animator>()) anim->setBool("ShowFx", on);
  } else if (player) {
    player->BlurCam(on);
  }
}

float GameManager::DistanceFromPlayer(glm::vec3 point) const {
  return player ? glm::distance(player->transform().position(), point) : 0.f;
}

void GameManager::ScarePeople(glm::vec3 point, bool playMusic) {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  if (!physics) return;
  int unmoved = 0;
  for (gx::Collider* c : physics->overlapSphere(point, kScareRadius, scareMask)) {
    if (c->tag() != "PPL") continue;
    ManAI* man = c->object().get<ManAI>();
    if (!man && c->object().parent()) man = c->object().parent()->get<ManAI>();
    if (!man) continue;
    const bool wasRunning = man->GetScared();
    if (playMusic && !wasRunning) ++unmoved;
  }
  if (unmoved >= 1 && CanPlayRunMusic) {
    if (AudioManager::Instance) AudioManager::Instance->PlayGlobalAudio(AudioManager::Instance->runMusic);
    CanPlayRunMusic = false;
    invoke("AllowRunMusic", kRunMusicPause);
  }
}

void GameManager::AllowRunMusic() { CanPlayRunMusic = true; }

void GameManager::ActivateMarker(bool on) {
  ShowMarker = on;
  if (worldMarker) worldMarker->setActive(on);
  if (worldArrow) worldArrow->setActive(on);
}

void GameManager::EnterOrExitCar() {
  // Getting into cars arrives with the driving work; the door zone already finds the car.
  if (carToDrive) gx::Log::warn("GameManager: cars cannot be entered in this build yet");
}

void GameManager::DestroyLastRigidBody() {
  // A body removed by other means since the throw holds nothing to clean up.
  while (!grabRbs.empty() && !grabRbs.front()) grabRbs.erase(grabRbs.begin());
  if (grabRbs.empty()) return;
  gx::RigidBody& body = *grabRbs.front();
  // Only once the player cannot see it settle does the prop stop costing physics time.
  if (DistanceFromPlayer(body.object().transform().position()) > kCleanupDistance) {
    grabRbs.erase(grabRbs.begin());
    object().world().destroy(body);
    return;
  }
  invoke("DestroyLastRigidBody", kCleanupRetry);
}
