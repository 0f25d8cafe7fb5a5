/*
 * Runs the scene's shared effects: particle bursts, slow motion, a swinging door, spinning objects
 * and a helicopter that comes and goes. The other methods set state, and onFrame acts on it: it
 * drains or refills the slow-motion charge, turns the spinners, eases the door and flies the
 * helicopter. SLowMo and NormalMo are a pair that change time scale, physics step, mixer pitch and
 * display together, with IsSlowMo telling which one holds. The helicopter's start and stop keep
 * scheduling each other through delayed calls.
 */
#include "game/world/FxManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/startup/ProgressManager.h"
#include "game/world/AudioManager.h"
#include "game/world/MainCamera.h"
#include "game/world/SlowMoDisplay.h"

// The names passed to invoke in this file match these entries, so a rename has to change both.
void FxManager::defineOperations(gx::Operations<FxManager>& ops) {
  ops.add("NormalMo", &FxManager::NormalMo);
  ops.add("SloMoButton", &FxManager::SloMoButton);
  ops.add("StartHelicopter", &FxManager::StartHelicopter);
  ops.add("StopHelicopter", &FxManager::StopHelicopter);
}

void FxManager::onCreate() {
  Instance = *this;
  // The look on the main camera is preferred; the search of the whole world covers a scene where
  // that camera is absent or has none.
  LookSensitivity* found = nullptr;
  if (gx::Object* cam = MainCamera::object(object().world())) found = cam->get<LookSensitivity>();
  if (!found) found = object().world().findComponent<LookSensitivity>();
  if (found) look.plug(*found);
  player = object().world().findWithTag("Player");
  if (!myMixer)
    if (auto* audio = runtime().system<gx::AudioSystem>()) myMixer = &audio->mixer();
}

void FxManager::onDestroy() {
  // The check keeps an old manager's destruction from wiping a newer one that has already
  // registered itself.
  if (Instance == this) Instance.reset();
}

void FxManager::onStart() {
  invoke("StartHelicopter", static_cast<float>(runtime().random().range(10, 60)));
  const ProgressManager* progress = gx::need<ProgressManager>();
  // Without a ProgressManager shadows count as on, so the house light stays lit.
  const bool shadows = progress ? progress->shadowStatus : true;
  if (!shadows && houseLight) houseLight->setActive(false);
}

void FxManager::onFrame() {
  const float dt = runtime().time().deltaTime();
  if (runtime().input().keyPressedThisFrame(gx::Key::Tab) && IsSlowMo) NormalMo();
  SlowMoDisplay* ui = gx::need<SlowMoDisplay>();
  if (!IsSlowMo) {
    if (slowMoTimer < kFullCharge) {
      slowMoTimer += kRefillPerSecond * dt;
      if (ui) ui->UpdateSlowMoTimer(slowMoTimer);
    }
  } else if (slowMoTimer > 0.f) {
    slowMoTimer -= kDrainPerSecond * dt;
    if (ui) ui->UpdateSlowMoTimer(slowMoTimer);
  } else if (slowMoTimer < 0.f) {
    NormalMo();
  }
  for (Spinner& s : spinners)
    if (s.obj) s.obj->transform().rotate(s.axis * s.speed * dt);
  if (doorToOpen) {
    gx::Transform& t = doorToOpen->transform();
    // Each frame covers 9 * dt of the angle that is left, about 15% at 60 frames a second, so the
    // door starts fast and settles gently. doorToOpen stays set, so the door goes on being held at
    // its target.
    t.setLocalRotation(gx::math::slerp(t.localRotation(), gx::math::euler(0.f, doorTargetRot, 0.f), 9.f * dt));
  }
  // Flies along its own forward axis at 25 units per second; the heading is chosen once, when
  // StartHelicopter places it.
  if (helicopter && helicopter->activeInHierarchy())
    helicopter->transform().translate(helicopter->transform().forward() * 25.f * dt, gx::Space::World);
}

// The flag also moves the single target object to the point and gives it the player's rotation;
// without it only the particles play.
void FxManager::PlayHit(glm::vec3 point, bool flag) {
  if (hitPs) PlayGloabalPs(*hitPs, point);
  if (!flag || !target) return;
  target->transform().setPosition(point);
  if (gx::Object* p = object().world().findWithTag("Player")) target->transform().setRotation(p->transform().rotation());
}

void FxManager::PlayBloodPs(glm::vec3 point) {
  if (bloodPs) PlayGloabalPs(*bloodPs, point);
}

void FxManager::PlayFencePs(glm::vec3 position, glm::vec3 angles) {
  if (!fencePs) return;
  fencePs->transform().setEulerAngles(angles);
  PlayGloabalPs(*fencePs, position);
}

// Each effect is one shared object, so it has to be moved to the new point before it plays.
void FxManager::PlayGloabalPs(gx::ParticleSystem& effect, glm::vec3 position) {
  effect.transform().setPosition(position);
  effect.play();
}

void FxManager::PlayExplposionPs(glm::vec3 point) {
  if (!explosionPs) return;
  if (!explosionPs->isPlaying()) {
    PlayGloabalPs(*explosionPs, point);
    return;
  }
  // Overlapping blasts each get their own effect.
  gx::World& world = object().world();
  gx::Object& copy = world.instantiate(explosionPs->object(), point, glm::quat(1.f, 0.f, 0.f, 0.f));
  if (auto* ps = copy.get<gx::ParticleSystem>()) ps->play();
  // Nothing else keeps track of the copy, so its removal is scheduled here.
  world.destroy(copy, 5.f);
}

std::shared_ptr<const gx::Image> FxManager::GetRandomSuit() {
  if (clotheTextures.empty()) return nullptr;
  // The size is the upper bound, which relies on range leaving that value out: four textures give
  // an index of 0 to 3.
  return clotheTextures[static_cast<size_t>(runtime().random().range(0, static_cast<int>(clotheTextures.size())))];
}

void FxManager::OpenDoor(gx::Object& door) {
  doorToOpen = door;
  // A closed door at yaw 0 gets a target of 150 degrees, and one at 150 goes back to 0. The bands
  // allow for the easing in onFrame stopping near its target, not exactly on it. In mid-swing, at
  // 80 for example, neither band matches and the earlier target stands.
  const float yaw = gx::math::repeat(door.transform().localEulerAngles().y, 360.f);
  if (yaw > -1.f && yaw < 1.f) {
    doorTargetRot = 150.f;
  } else if (yaw > 149.f && yaw < 151.f) {
    doorTargetRot = 0.f;
  }
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->door);
}

void FxManager::NormalMo() {
  IsSlowMo = false;
  // Ending slow motion (Tab) under the pause menu or the game-over screen leaves time stopped.
  if (const SlowMoDisplay* display = gx::need<SlowMoDisplay>(); !display || !display->HoldsTime())
    runtime().time().setTimeScale(1.f);
  // Restored even when the display holds time, so physics has its normal step once time runs
  // again.
  runtime().time().setFixedDeltaTime(kNormalStep);
  // The look's own start value is the player's setting; a copy taken when this manager was
  // made would be the built-in one, from before the look read the setting.
  if (look) look->ResetSensitivity();
  if (myMixer) myMixer->setFloat(gx::AudioMixer::kPitch, 1.f);
  if (auto* slowMo = gx::need<SlowMoDisplay>()) slowMo->HighlightSlowMo(false);
}

// One factor drives everything: at 0.5, time runs at half speed, the step is half of kNormalStep
// and the mixer pitch is 0.5. The remaining charge is not checked here; SloMoButton does that
// before calling.
void FxManager::SLowMo(float timeScale) {
  // The physics step shrinks with time, so slowed bodies move as smoothly as at full speed.
  IsSlowMo = true;
  runtime().time().setTimeScale(timeScale);
  runtime().time().setFixedDeltaTime(kNormalStep * timeScale);
  if (myMixer) myMixer->setFloat(gx::AudioMixer::kPitch, timeScale);
  if (auto* slowMo = gx::need<SlowMoDisplay>()) slowMo->HighlightSlowMo(true);
}

// An empty charge prevents starting slow motion but not ending it.
void FxManager::SloMoButton() {
  if (IsSlowMo) {
    NormalMo();
  } else if (slowMoTimer > 0.f) {
    SLowMo(scale);
  }
}

void FxManager::SloMoShort(float, float delay) {
  if (!IsSlowMo) invoke("NormalMo", delay);
}

void FxManager::StartHelicopter() {
  if (helicopter) {
    // Only x and z of this point are used, so the horizontal distance from the origin varies up to
    // 100 units; the height is drawn separately.
    const glm::vec3 p = runtime().random().onUnitSphere() * 100.f;
    gx::Transform& t = helicopter->transform();
    t.setPosition({p.x, static_cast<float>(runtime().random().range(35, 60)), p.z});
    if (player) {
      // Aims at the player, then clears the pitch, so the helicopter flies level towards him
      // instead of diving.
      t.lookAt(player->transform().position());
      glm::vec3 e = t.eulerAngles();
      t.setEulerAngles({0.f, e.y, e.z});
    }
    helicopter->setActive(true);
  }
  // Scheduled even when there is no helicopter, so the start and stop cycle keeps running.
  invoke("StopHelicopter", 60.f);
}

void FxManager::StopHelicopter() {
  if (helicopter) helicopter->setActive(false);
  invoke("StartHelicopter", static_cast<float>(runtime().random().range(30, 120)));
}
