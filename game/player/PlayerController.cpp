/*
 * Runs the on-foot player from three sides: per-frame animation, per-step fall timing, and calls
 * from buttons, timers and triggers. Damage of every kind passes through TakeDamage, which ends in
 * Die and the swap to the ragdoll once health reaches zero. The HUD, scene, crowd and audio are
 * looked up at each use and skipped when absent. Grab and Drop share the grabbed references, which
 * hold the carried body and the joint that ties it to the hand.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/JumpButton.h"
#include "game/host/AndroidTool.h"
#include "game/player/Crowding.h"
#include "game/player/GameSave.h"
#include "game/player/Grabber.h"
#include "game/player/Look.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerScene.h"
#include "game/startup/Comfort.h"
#include "game/startup/ProgressManager.h"
#include "game/vehicles/MobileInputGet.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"
#include "game/world/MainCamera.h"

// onStart schedules Heal by its name, so the string here and the one there must stay the same.
void PlayerController::defineOperations(gx::Operations<PlayerController>& ops) {
  ops.add("Heal", &PlayerController::Heal);
  ops.add("VideoAddHp", &PlayerController::VideoAddHp);
  ops.add("VideoAddHpCallBack", &PlayerController::VideoAddHpCallBack);
  ops.add("ReStartVedio", &PlayerController::ReStartVedio);
  ops.add("ReStartVedioCallBack", &PlayerController::ReStartVedioCallBack);
  ops.add("CutMoneyReStart", &PlayerController::CutMoneyReStart);
  ops.add("Aim", &PlayerController::Aim);
  ops.add("ResetFov", &PlayerController::ResetFov);
  ops.add("Grab", &PlayerController::Grab);
  ops.add("Drop", &PlayerController::Drop);
}

void PlayerController::onCreate() {
  // Anything but the deer is played as the human: with no skin stored yet (a city reached
  // without the menu) both bodies would show, the deer's around the human's eyes.
  const bool deer = runtime().prefs().getInt("SkinState", 0) == 2;
  if (characters[deer ? 1 : 0]) characters[deer ? 1 : 0]->setActive(false);
  if (characters[deer ? 0 : 1]) characters[deer ? 0 : 1]->setActive(true);
  anim = object().get<gx::Animator>();
  look = object().getInChildren<Look>(true);
  if (look) {
    fpsCam = look->object().get<gx::Camera>();
    gb = look->object().get<Grabber>();
  }
  controller = object().get<gx::CharacterMotor>();
  charCtrl = controller;
  // Comes after the look lookup because a made hand hangs from fpsCam; a grabBody that is already
  // set is kept.
  if (!grabBody) makeHandAnchor();
}

void PlayerController::makeHandAnchor() {
  // Scenes that bring no hand get one ahead of the view, so carrying works everywhere.
  if (!fpsCam) return;
  gx::Object& hand = object().world().create("GrabPoint", &fpsCam->object());
  hand.transform().setLocalPosition({0.f, 0.f, kHandReach});
  auto& body = hand.add<gx::RigidBody>();
  // A kinematic body is not moved by forces, so the joint pulls the carried thing to the hand and
  // never the hand to the thing.
  body.setIsKinematic(true);
  grabBody = body;
}

void PlayerController::onStart() { invokeRepeating("Heal", kFirstHeal, kHealPeriod); }

void PlayerController::onFrame() {
  const gx::Input& in = runtime().input();
  const float h = in.axis("Horizontal"), v = in.axis("Vertical");
  if (anim) anim->setFloat("walkSpeed", std::fabs(h + v), 0.2f, 0.2f);
  const int skin = runtime().prefs().getInt("SkinState", 0);
  // Skin 1 drives manani and skin 2 deerani; any other value has no body to animate and ends the
  // frame here.
  gx::Animator* body = skin == 1 ? manani.get() : skin == 2 ? deerani.get() : nullptr;
  if (!body) return;
  // The keys and a gamepad walk without touching the stick; they count as the stick's walk.
  const bool walking = in.flag(gx::Joystick::kIsWalk) || h != 0.f || v != 0.f;
  // The jump flag is tested first, so jumping while walking gives state 2, not 1.
  body->setInt("manState", in.flag(gx::JumpButton::kDeerJump) ? 2 : walking ? 1 : 0);
  // The deer gallops by its speed over the ground; the arms have no use for it.
  if (controller && body->controller() && body->controller()->parameterIndex("Speed") >= 0) {
    // Only the ground plane counts: a velocity of (3, -10, 4) gives a Speed of 5, however fast the
    // fall.
    const glm::vec3 velocity = controller->velocity();
    body->setFloat("Speed", std::hypot(velocity.x, velocity.z));
  }
}

// Time in the air adds up step by step and is judged only on landing. A second or less costs
// nothing; 1.5 s gives 12 units, which TakeDamage turns into 60 health, and 2.5 s gives 20 units,
// enough to kill from 100.
void PlayerController::onPhysicsStep() {
  if (!charCtrl) return;
  if (charCtrl->isGrounded()) {
    if (airTime > kFallGrace) {
      TakeFallDamage(static_cast<int>(airTime * kFallUnitsPerSecond));
      gx::Log::info(fmt::format("fell for {:.2f} s", airTime));
    }
    airTime = 0.f;
  } else {
    airTime += runtime().time().deltaTime() * runtime().time().timeScale();
  }
}

// Units are worth five health each. Once IsAlive is false further hits return at once, so the
// death sequence is not started again from here.
void PlayerController::TakeDamage(int units) {
  if (!IsAlive) return;
  // The product and the subtraction are done in 64 bits, and the result is held at the lowest
  // 32-bit value, so a huge hit cannot wrap round into positive health.
  const int64_t lost = int64_t{kHealthPerUnit} * units;
  health = static_cast<int32_t>(std::max<int64_t>(INT32_MIN, int64_t{health} - lost));
  // The bar is updated before Die, so it already shows the last hit when the game-over call comes.
  // Health is not held at zero and may arrive negative.
  if (auto* hud = gx::need<PlayerHud>()) hud->UpdateHealthBar(health, static_cast<int>(lost));
  if (health <= 0) Die();
}

void PlayerController::TakeFallDamage(int units) {
  // Low gravity is a cheat that makes every fall harmless.
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  // The comparison is exact on all three axes, so any change to the gravity vector, however small,
  // turns fall damage off.
  if (physics && physics->gravity() == glm::vec3(0.f, kNormalGravity, 0.f)) TakeDamage(units);
}

void PlayerController::Heal() {
  // The limit keeps the step of three from passing 100: 97 becomes 100, while 98 stays as it is.
  if (health > 97) return;
  health += 3;
  if (auto* hud = gx::need<PlayerHud>()) hud->UpdateHealthBar(health, 0);
}

void PlayerController::Die() {
  // Cleared before anything else, so damage arriving during the effects below is ignored by
  // TakeDamage.
  IsAlive = false;
  PlayerScene* scene = gx::need<PlayerScene>();
  if (scene && scene->Driving()) {
    if (gx::Object* cam = MainCamera::object(object().world())) cam->setActive(false);
    if (auto* fx = gx::need<FxManager>()) fx->PlayExplposionPs(transform().position());
    if (auto* audio = gx::need<AudioManager>()) audio->PlayGrenadeSound();
  }
  // This switches the player's own object off; the sound and the HUD call after it go through
  // other objects.
  SpawnRagdoll();
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->wasted);
  if (auto* hud = gx::need<PlayerHud>()) hud->GameOver();
}

// The ragdoll is placed and its camera turned to match the eyes before it is switched on, so it
// appears where the player stood, looking the same way. It sits one unit lower than the player's
// origin: a player at height 2 leaves it at height 1.
void PlayerController::SpawnRagdoll() {
  if (PlayerRagdoll) PlayerRagdoll->transform().setPosition(transform().position() - glm::vec3(0.f, 1.f, 0.f));
  if (ragdollCam && fpsCam) ragdollCam->transform().setRotation(fpsCam->transform().rotation());
  object().setActive(false);
  if (PlayerRagdoll) PlayerRagdoll->setActive(true);
  // The push is taken as relative to the player and turned into world space. The result overwrites
  // the field, so a later call needs a fresh local value.
  force = transform().transformDirection(force);
  if (PlayerRoot) PlayerRoot->setVelocity(force);
}

// Health is not touched here; the refill waits in the callback handed over with the ad request.
void PlayerController::VideoAddHp() {
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick,
                                    AdCallBack::bind(*this, &PlayerController::VideoAddHpCallBack));
}

void PlayerController::VideoAddHpCallBack() {
  health = 100;
  if (auto* hud = gx::need<PlayerHud>()) hud->UpdateHealthBar(100, 0);
}

void PlayerController::ReStartVedio() {
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick,
                                    AdCallBack::bind(*this, &PlayerController::ReStartVedioCallBack));
}

void PlayerController::ReStartVedioCallBack() {
  // Saved before the restart, since this is the save the revived game starts from.
  if (auto* hud = gx::need<PlayerHud>()) hud->SaveGame();
  if (auto* progress = gx::need<ProgressManager>()) progress->Restart();
}

void PlayerController::CutMoneyReStart() {
  // Normal speed is set before the menu loads, so a paused or slowed game does not carry its time
  // scale over.
  runtime().time().setTimeScale(1.f);
  if (auto* progress = gx::need<ProgressManager>()) progress->LoadMenuScene();
}

// Flips the state on every call, so callers that want a given state must compare with IsAiming
// first, as HoldAim does. Leaving aim goes back to the stored sensitivity instead of doubling: 10
// becomes 5, then 10 again.
void PlayerController::Aim() {
  IsAiming = !IsAiming;
  if (anim) anim->setBool("Aim", IsAiming);
  if (!look) return;
  if (IsAiming) {
    look->sensitivity *= 0.5f;
  } else {
    look->ResetSensitivity();
  }
}

// TapAim and HoldAim test the same setting in opposite senses, so a button can call both and only
// one of them acts.
void PlayerController::TapAim() {
  if (!Comfort::read(runtime().prefs()).holdToAim) Aim();
}

void PlayerController::HoldAim(bool held) {
  // Acting only on a difference keeps a repeated press or release from flipping the aim the wrong
  // way.
  if (held != IsAiming && Comfort::read(runtime().prefs()).holdToAim) Aim();
}

void PlayerController::BlurCam(bool on) {
  if (anim) anim->setBool("ShowFx", on);
}

// Puts the arms back to their rest pose and takes the field of view from the player's saved
// setting, not from a constant.
void PlayerController::ResetFov() {
  if (armRig) {
    armRig->transform().setLocalPosition(glm::vec3(0.f));
    armRig->transform().setLocalEulerAngles(glm::vec3(0.f));
  }
  if (fpsCam) fpsCam->fieldOfView = Comfort::read(runtime().prefs()).fov;
}

void PlayerController::onTriggerEnter(gx::Collider& other) {
  const std::string& tag = other.tag();
  PlayerHud* ui = gx::need<PlayerHud>();
  if (tag == "CDoor") {
    // The trigger is the door, so the car is looked for on its parent.
    gx::Object* car = other.object().parent();
    if (PlayerScene* scene = car ? gx::need<PlayerScene>() : nullptr) scene->SetCarToDrive(car->get<MobileInputGet>());
    if (ui) ui->ShowDriveButton(true);
  } else if (tag == "Save") {
    if (auto* gameSave = gx::need<GameSave>()) gameSave->SaveGameAll();
    if (ui) ui->ShowMessage();
  } else if (tag == "Inter") {
    // Draws the crowd distances in while the player is inside; onTriggerExit on the same tag sets
    // them back.
    if (auto* crowding = gx::need<Crowding>()) crowding->MinimizeDist();
  } else if (tag == "Finish") {
    if (auto* scene = gx::need<PlayerScene>()) scene->ActivateMarker(false);
  }
}

// Only the door and "Inter" have a state to undo; saving and reaching the marker are done once on
// entry.
void PlayerController::onTriggerExit(gx::Collider& other) {
  const std::string& tag = other.tag();
  if (tag == "CDoor") {
    if (auto* scene = gx::need<PlayerScene>()) scene->SetCarToDrive(nullptr);
    if (auto* hud = gx::need<PlayerHud>()) hud->ShowDriveButton(false);
  } else if (tag == "Inter") {
    if (auto* crowding = gx::need<Crowding>()) crowding->ResetDist();
  }
}

// Gives the target a body if it lacks one, brings it to the hand and ties it there. Nothing
// changes when no object is in view or there is no hand.
void PlayerController::Grab() {
  gx::Object* target = gb ? gb->GetObjectInView() : nullptr;
  if (!target) return;
  if (!grabBody) {
    gx::Log::warn("PlayerController: no hand to hold anything with");
    return;
  }
  PlayerScene* scene = gx::need<PlayerScene>();
  gx::RigidBody* body = target->get<gx::RigidBody>();
  // Only a body that was there before can be waiting for removal, so a fresh one needs no
  // HoldBody.
  if (!body) {
    body = &target->add<gx::RigidBody>();
  } else if (scene) {
    scene->HoldBody(*body);
  }
  grabbedRB = *body;
  // Stopped and moved to the hand before the joint is connected, so it starts without old speed or
  // a gap to close.
  body->setVelocity(glm::vec3(0.f));
  target->transform().setPosition(grabBody->object().transform().position());
  if (target->get<gx::CharacterJoint>()) {
    // A ragdoll part on a spring would stretch its limbs; a rigid link carries the body whole.
    auto* joint = target->get<gx::FixedJoint>();
    if (!joint) joint = &target->add<gx::FixedJoint>();
    joint->setConnectedBody(grabBody.get());
    grabbedfixedJoint = *joint;
    gx::Log::info(target->name() + " ragdoll");
  } else {
    auto* spring = target->get<gx::SpringJoint>();
    if (!spring) spring = &target->add<gx::SpringJoint>();
    spring->setConnectedBody(grabBody.get());
    spring->setSpring(kGrabSpring);
    spring->setDamper(kGrabDamper);
    spring->setMaxDistance(kGrabSlack);
    // Automatic placing is turned off so that the zero anchor below holds, which puts the far end
    // at the hand's own origin.
    spring->setAutoConfigureConnectedAnchor(false);
    spring->setConnectedAnchor(glm::vec3(0.f));
    grabbedSpring = *spring;
  }
  if (gb) gb->IsGrabbing = true;
}

// Letting go only removes the joint. No velocity is set here, so a thrown thing leaves with the
// speed it had from being swung.
void PlayerController::Drop() {
  if (!grabbedRB) {
    if (gb) gb->IsGrabbing = false;
    return;
  }
  if (grabbedSpring) {
    object().world().destroy(*grabbedSpring);
  } else if (grabbedfixedJoint) {
    object().world().destroy(*grabbedfixedJoint);
  }
  grabbedSpring.reset();
  grabbedfixedJoint.reset();
  if (gb) gb->IsGrabbing = false;
  gx::RigidBody& body = *grabbedRB;
  PlayerScene* scene = gx::need<PlayerScene>();
  // Parts tagged "NPC" are not handed over, so the scene does not take their bodies away later.
  if (scene && body.object().tag() != "NPC") scene->ThrowBody(body);
  // Throwing is letting go of a prop the spring swung: fast enough, it is heard.
  if (glm::length(body.velocity()) > kThrowSoundSpeed)
    if (AudioManager* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->throwSound);
  grabbedRB.reset();
}
