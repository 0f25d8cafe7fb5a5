/*
 * Declares one component, reached through its static Instance, that keeps the references its
 * effects need together with the state of slow motion and of the door being opened. The slow
 * motion state is IsSlowMo and slowMoTimer, and the charge starts full. One reference and one
 * angle describe the door, so there is room for a single door in motion at a time. The particle
 * references may be empty, and PlayGloabalPs takes its effect by reference, so a caller tests the
 * one it wants first, as Interactable does with musicPs.
 */
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "game/world/LookSensitivity.h"
#include "game/world/Spinner.h"

namespace gx {
class AudioMixer;
class Image;
class Object;
class ParticleSystem;
}  // namespace gx

// Shared effects, slow motion and its charge, doors, spinners and the helicopter.
class FxManager : public gx::Component {
 public:
  static inline gx::Ref<FxManager> Instance;
  // At the rates below, a charge of 20 lasts 20 / 3, about 6.7 seconds, and takes 20 / 0.5 = 40
  // seconds to refill.
  static constexpr float kFullCharge = 20.f;
  static constexpr float kRefillPerSecond = 0.5f;
  static constexpr float kDrainPerSecond = 3.f;
  static constexpr float kNormalStep = 0.02f;

  gx::AudioMixer* myMixer = nullptr;
  gx::Ref<gx::ParticleSystem> hitPs, bloodPs, explosionPs, carSpawnPs, musicPs, fencePs;
  gx::Ref<gx::Object> skidPs;
  std::vector<std::shared_ptr<const gx::Image>> clotheTextures;
  gx::Ref<gx::Object> target;
  float scale = 0.33f;
  std::vector<Spinner> spinners;
  gx::Ref<gx::Object> helicopter;
  gx::Ref<gx::Object> houseLight;
  bool IsSlowMo = false;
  // The look on the main camera, whose sensitivity ending slow motion puts back.
  gx::Slot<LookSensitivity> look;
  // The helicopter heads for him when it sets out.
  gx::Ref<gx::Object> player;
  float slowMoTimer = kFullCharge;
  gx::Ref<gx::Object> doorToOpen;
  float doorTargetRot = 0.f;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  void PlayHit(glm::vec3 point, bool flag);
  void PlayBloodPs(glm::vec3 point);
  void PlayFencePs(glm::vec3 position, glm::vec3 angles);
  void PlayGloabalPs(gx::ParticleSystem& effect, glm::vec3 position);
  void PlayExplposionPs(glm::vec3 point);
  std::shared_ptr<const gx::Image> GetRandomSuit();
  void OpenDoor(gx::Object& door);
  void NormalMo();
  void SLowMo(float timeScale);
  void SloMoButton();
  void SloMoShort(float timeScale, float delay);
  void StartHelicopter();
  void StopHelicopter();

  static void defineOperations(gx::Operations<FxManager>& ops);
};
