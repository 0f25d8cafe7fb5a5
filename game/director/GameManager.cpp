/*
 * Runs the director's share of the street: wanted level, waypoint arrow, frightened pedestrians,
 * thrown props, grenades, blasts, broken fences and dropped cash. Delayed work goes through invoke
 * by operation name, which carries no target, so targets wait in lists (grabRbs, activeGrenades,
 * fences) and the callback takes the front one. A grenade thus travels from SpawnGrenade through
 * ExplodeOldestGrenade to MakeExplosion, which hands each collider in reach to blast for a
 * reaction chosen by tag. HUD, audio, effects and physics are looked up when needed and skipped if
 * absent.
 */
#include "game/director/GameManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/director/Bystander.h"
#include "game/director/DirectorHud.h"
#include "game/director/Population.h"
#include "game/world/MainCamera.h"
#include "game/host/AndroidTool.h"
#include "game/player/PlayerController.h"
#include "game/startup/Loader.h"
#include "game/vehicles/BasicCameraInput.h"
#include "game/vehicles/MobileInputGet.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"
#include "game/vehicles/CarScene.h"

// The invoke and cancelInvoke calls below name their method by these strings, so a name changed
// here must change there too.
void GameManager::defineOperations(gx::Operations<GameManager>& ops) {
  ops.add("AllowRunMusic", &GameManager::AllowRunMusic);
  ops.add("SpawnOrderedCar", &GameManager::SpawnOrderedCar);
  ops.add("SpawnFormula", &GameManager::SpawnFormula);
  ops.add("EnterOrExitCar", &GameManager::EnterOrExitCar);
  ops.add("DestroyLastRigidBody", &GameManager::DestroyLastRigidBody);
  ops.add("EnableLastFence", &GameManager::EnableLastFence);
  ops.add("ExplodeOldestGrenade", &GameManager::ExplodeOldestGrenade);
  ops.add("VideoDownWanted", &GameManager::VideoDownWanted);
  ops.add("VideoDownWantedCallBack", &GameManager::VideoDownWantedCallBack);
  ops.add("WantedLevelUp", &GameManager::WantedLevelUp);
  ops.add("WantedLevelDown", &GameManager::WantedLevelDown);
}

void GameManager::onCreate() {
  Instance = *this;
  CarScene::Instance.plug(*this);
  PlayerScene::Instance.plug(*this);
  if (gx::Object* p = object().world().findWithTag("Player")) player = p->get<PlayerController>();
}

void GameManager::onDestroy() {
  // Another director may have taken Instance since; clearing it unasked would cut that one off.
  if (Instance == this) Instance.reset();
  CarScene::Instance.unplug(this);
  PlayerScene::Instance.unplug(this);
}

void GameManager::onStart() {
  if (auto* loader = gx::need<Loader>()) loader->IsLoading = false;
}

void GameManager::onFrame() {
  // The hidden player rides along, so it steps out where the car stopped and the map
  // follows the car.
  if (InTheCar && carToDrive && player) {
    gx::Transform& car = carToDrive->transform();
    player->transform().setPositionAndRotation(car.position(), car.rotation());
    lastCarPosition_ = car.position();
    lastCarRotation_ = car.rotation();
  } else if (InTheCar && !carToDrive) {
    // This clears InTheCar, so a lost car is dealt with once and not again on the next frame.
    leaveLostCar();
  }
  if (ShowMarker) PositionMarker();
}

void GameManager::WantedLevelUp() {
  // Returning here at the top level also means no further police are sent: going from 4 to 5
  // brings two more, a call at 5 brings none.
  if (wantedLevel >= kMaxWanted) return;
  ++wantedLevel;
  if (auto* hud = gx::need<DirectorHud>()) hud->UpdateWantedText(wantedLevel);
  if (auto* people = gx::need<Population>()) people->SpawnPoPos(2);
}

void GameManager::WantedLevelDown() {
  if (wantedLevel <= 0) return;
  --wantedLevel;
  if (auto* hud = gx::need<DirectorHud>()) hud->UpdateWantedText(wantedLevel);
}

void GameManager::VideoDownWanted() {
  // The level stays as it is until the callback runs; asking for the video clears nothing by
  // itself.
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick,
                                    AdCallBack::bind(*this, &GameManager::VideoDownWantedCallBack));
}

void GameManager::VideoDownWantedCallBack() {
  wantedLevel = 0;
  if (auto* hud = gx::need<DirectorHud>()) hud->UpdateWantedText(0);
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
  // Without a player the distance reads 0, so DestroyLastRigidBody takes a prop as near and keeps
  // trying later.
  return player ? glm::distance(player->transform().position(), point) : 0.f;
}

void GameManager::ScarePeople(glm::vec3 point, bool playMusic) {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  if (!physics) return;
  int unmoved = 0;
  for (gx::Collider* c : physics->overlapSphere(point, kScareRadius, scareMask)) {
    if (c->tag() != "PPL") continue;
    Bystander* man = c->object().get<Bystander>();
    // The collider may sit on the person or on a child directly below him, so the search goes one
    // parent up and no farther.
    if (!man && c->object().parent()) man = c->object().parent()->get<Bystander>();
    if (!man) continue;
    // This call is what scares the person, so it has to run with playMusic off as well. Its answer
    // only decides whether he counts towards the music.
    const bool wasRunning = man->GetScared();
    if (playMusic && !wasRunning) ++unmoved;
  }
  if (unmoved >= 1 && CanPlayRunMusic) {
    if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->runMusic);
    // Shuts the music off until AllowRunMusic opens it again 5 seconds later, so a burst of shots
    // starts it once.
    CanPlayRunMusic = false;
    invoke("AllowRunMusic", kRunMusicPause);
  }
}

void GameManager::AllowRunMusic() { CanPlayRunMusic = true; }

void GameManager::ActivateMarker(bool on) {
  if (worldArrow) worldArrow->setActive(on);
  if (worldMarker) worldMarker->setActive(on);
  ShowMarker = on;
  if (auto* hud = gx::need<DirectorHud>()) hud->ShowMapMarker(on);
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(on ? audio->blip : audio->Dun);
}

void GameManager::PositionMarker() {
  gx::Object* cam = MainCamera::object(object().world());
  if (!worldArrow || !worldMarker || !cam || !player) return;
  float pitch = cam->transform().localEulerAngles().x;
  // Folds the angle to -180..180, so looking slightly up is -10 and not 350. The lift further down
  // relies on it: level gives 70 / 140 * 5 - 0.75 = 1.75 above the player, -10 gives about 2.1,
  // while an unfolded 350 would give 9.25.
  if (pitch > 180.f) pitch -= 360.f;
  glm::vec3 base, ahead;
  float reach = 0.f;
  if (InTheCar) {
    // The hidden player rides in the car: a car at the pillar has reached it.
    const glm::vec3 d = worldMarker->transform().position() - player->transform().position();
    // Height is left out, so a marker standing well above or below the road still counts as
    // reached. Switching the marker off also hides the arrow, hence the return before it is
    // placed.
    if (glm::length(glm::vec2(d.x, d.z)) < kCarReach) {
      ActivateMarker(false);
      return;
    }
    base = cam->transform().position() + glm::vec3(0.f, carArrowOffset.y, 0.f);
    ahead = cam->transform().forward();
    reach = carArrowOffset.z;
  } else {
    // The arrow rises as the player looks up, so it stays in sight.
    base = player->transform().position() + glm::vec3(0.f, std::abs(pitch - 70.f) / 140.f * 5.f - 0.75f, 0.f);
    ahead = player->transform().forward();
    reach = playerArrowOffset.z;
  }
  gx::Transform& arrow = worldArrow->transform();
  // The arrow moves first because the direction below is measured from its new place.
  arrow.setPosition(base + ahead * reach);
  // Right on the waypoint it has no way to point: it keeps the way it pointed.
  const glm::vec3 to = worldMarker->transform().position() - arrow.position();
  // Both sides are squared, which saves a root: 0.1 from the waypoint is compared as 0.01.
  if (glm::dot(to, to) > kArrowStill * kArrowStill) arrow.lookAt(worldMarker->transform().position());
}

// Despite the name it looks at the prop thrown longest ago. A run strips at most one body, and
// while that prop is near it books itself again in 3 seconds, leaving those behind it waiting.
void GameManager::DestroyLastRigidBody() {
  // A body removed by other means since the throw holds nothing to clean up.
  while (!grabRbs.empty() && !grabRbs.front()) grabRbs.erase(grabRbs.begin());
  if (grabRbs.empty()) return;
  gx::RigidBody& body = *grabRbs.front();
  // Only once the player cannot see it settle does the prop stop costing physics time.
  if (DistanceFromPlayer(body.object().transform().position()) > kCleanupDistance) {
    // Erasing the list entry leaves the reference good, since it names the body itself and not the
    // slot in the list.
    grabRbs.erase(grabRbs.begin());
    // Destroys the body component and not its object, so the prop stays lying where it settled.
    object().world().destroy(body);
    return;
  }
  invoke("DestroyLastRigidBody", kCleanupRetry);
}

void GameManager::SetCarToDrive(MobileInputGet* car) { carToDrive = car; }

void GameManager::HoldBody(gx::RigidBody& body) {
  const auto listed = std::find(grabRbs.begin(), grabRbs.end(), &body);
  // A body that is not waiting for clean-up leaves the scheduled calls alone.
  if (listed == grabRbs.end()) return;
  grabRbs.erase(listed);
  // Clean-up calls are not tied to one body, so all of them go; the next throw schedules a
  // fresh one for the rest.
  cancelInvoke("DestroyLastRigidBody");
}

void GameManager::ThrowBody(gx::RigidBody& body) {
  grabRbs.emplace_back(body);
  invoke("DestroyLastRigidBody", kCleanupDelay);
}

void GameManager::SpawnGrenade(gx::Object& source, glm::vec3 velocity, float delay) {
  if (!grenade) {
    gx::Log::error("GameManager: the scene has no grenade template; the throw is lost");
    return;
  }
  const gx::Transform& hand = source.transform();
  gx::Object& live = object().world().instantiate(*grenade, hand.position(), hand.rotation());
  live.transform().setLocalScale(hand.lossyScale());
  // Switched on explicitly, so the copy is live even if the template is kept inactive.
  live.setActive(true);
  if (auto* body = live.get<gx::RigidBody>()) {
    body->setVelocity(velocity);
    body->addTorque(velocity * 50.f);
  }
  activeGrenades.emplace_back(live);
  // Every throw uses the same fuse, so the oldest grenade is always the one due.
  invoke("ExplodeOldestGrenade", delay);
}

void GameManager::ExplodeOldestGrenade() {
  if (activeGrenades.empty()) return;
  gx::Ref<gx::Object> live = activeGrenades.front();
  // The entry goes before the ref is tested, so each scheduled call uses up exactly one grenade.
  // Leaving a dead entry in front would make the next call find it and the grenade behind it go
  // off late.
  activeGrenades.erase(activeGrenades.begin());
  // Gone with its scene, it has nowhere to blow.
  if (!live) return;
  MakeExplosion(live->transform().position(), static_cast<float>(grenadeRadius), 1.f);
  object().world().destroy(*live);
}

void GameManager::MakeExplosion(glm::vec3 center, float radius, float strength) {
  // This has to come before the limits: comparisons with NaN are false, so it would slip past them
  // and reach the physics. An infinite or negative radius is refused here too, while a merely
  // large one is cut down, 100 becoming 40.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z) || !std::isfinite(radius) ||
      radius < 0.f || !std::isfinite(strength)) {
    gx::Log::warn(fmt::format("GameManager: no explosion at ({}, {}, {}) with radius {} and strength {}", center.x,
                              center.y, center.z, radius, strength));
    return;
  }
  if (radius > kMaxBlastRadius || strength < 0.f || strength > kMaxBlastStrength) {
    gx::Log::warn(fmt::format("GameManager: explosion radius {} and strength {} held to at most {} and {}", radius,
                              strength, kMaxBlastRadius, kMaxBlastStrength));
    radius = std::min(radius, kMaxBlastRadius);
    strength = std::clamp(strength, 0.f, kMaxBlastStrength);
  }
  if (gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime())) {
    // The reactions kill, hide and remove things: hold what was reached by weak refs.
    std::vector<gx::Ref<gx::Collider>> reached;
    for (gx::Collider* c : physics->overlapSphere(center, radius)) reached.emplace_back(c);
    // A reaction to one collider can remove another still waiting in the list, so each ref is
    // tested right before its turn.
    for (const gx::Ref<gx::Collider>& c : reached)
      if (c) blast(*c, center, strength);
  }
  // Flash and sound come even when nothing was in reach or the scene has no physics.
  if (auto* fx = gx::need<FxManager>()) fx->PlayExplposionPs(center);
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGrenadeSound();
}

// Handles one collider by its tag. Distance and direction run from the centre to the object's
// position, not to the nearest point of its surface, so d can be larger than the radius that found
// it.
void GameManager::blast(gx::Collider& collider, glm::vec3 center, float strength) {
  gx::Object& hit = collider.object();
  const glm::vec3 dir = hit.transform().position() - center;
  const float d = glm::length(dir);
  // Something right on the blast has no way out but up.
  const glm::vec3 away = d > 1e-4f ? dir / d : glm::vec3(0.f, 1.f, 0.f);
  const std::string& tag = collider.tag();
  if (tag == "PPL") {
    Bystander* man = hit.get<Bystander>();
    if (!man && hit.parent()) man = hit.parent()->get<Bystander>();
    if (!man) return;
    // Near the blast the push falls off with distance; farther out it stays at 100, so a
    // rocket still throws people that are beyond a grenade's reach.
    const float force = static_cast<float>(grenadeForce);
    // With radius 10 and force 500, someone at 4 m gets 6 * 500 / 10 = 300, and at 9 m the 50 is
    // raised to the floor of 100. Strength multiplies afterwards, so it scales the floor as well:
    // at strength 2 these are 600 and 200. A zero grenadeRadius skips the division and gives full
    // force.
    const float falloff =
        grenadeRadius > 0 ? (static_cast<float>(grenadeRadius) - d) * force / static_cast<float>(grenadeRadius) : force;
    const float push = std::max(100.f, std::min(falloff, force)) * strength;
    // The damage is the same 100 at any distance and strength; only the push varies.
    man->TakeDamage(kBlastDamage, away * push, false);
  } else if (tag == "Car") {
    // The car's body is looked for on the collider's parent, so a car collider without one is left
    // alone.
    gx::RigidBody* body = hit.parent() ? hit.parent()->get<gx::RigidBody>() : nullptr;
    if (!body) return;
    body->setVelocity(away * kBlastSpeed);
    // Not normalised: a car farther out spins harder.
    body->addRelativeTorque(dir * -50.f * strength, gx::ForceMode::Impulse);
  } else if (tag == "Player") {
    PlayerController* target = hit.get<PlayerController>();
    // The collider tagged as the player may lie on an object without the controller, so the
    // scene's player stands in. The damage is 20 less the distance, cut to a whole number: 7.5 m
    // away costs 12 points.
    if (!target) target = player.get();
    // Out past 20 m a blast hurts nothing; it never heals.
    if (target) target->TakeDamage(std::max(0, static_cast<int>(20.f - d)));
  } else if (tag == "Fence") {
    BreakFence(hit);
  } else if (auto* body = hit.get<gx::RigidBody>()) {
    body->setVelocity(away * kBlastSpeed * strength);
  }
}

void GameManager::BreakFence(gx::Object& piece) {
  gx::Object* fence = piece.parent();
  if (!fence) {
    gx::Log::warn(fmt::format("GameManager: fence piece \"{}\" has no fence above it; it breaks alone", piece.name()));
    fence = &piece;
  }
  // A blast that reaches several pieces, or a car that scrapes along them, breaks it once.
  if (!fence->activeSelf()) return;
  // The effect is placed at the piece that was hit, while the whole fence above it is what
  // disappears.
  if (auto* fx = gx::need<FxManager>()) fx->PlayFencePs(piece.transform().position(), piece.transform().eulerAngles());
  fences.emplace_back(*fence);
  fence->setActive(false);
  // The downtime is the same for each fence, so the calls come due in the order the list was
  // filled and the front one is right.
  invoke("EnableLastFence", kFenceDowntime);
}

void GameManager::EnableLastFence() {
  if (fences.empty()) return;
  gx::Ref<gx::Object> fence = fences.front();
  fences.erase(fences.begin());
  // A fence that has gone meanwhile still uses up its entry, which keeps the later calls matched
  // to their own fences.
  if (fence) fence->setActive(true);
}

void GameManager::SpawnCash(glm::vec3 point) {
  if (!cash) {
    gx::Log::warn("GameManager: the scene has no cash template; nothing drops");
    return;
  }
  gx::Object& bundle = object().world().instantiate(*cash, point, glm::quat(1.f, 0.f, 0.f, 0.f));
  gx::Random& random = runtime().random();
  const float x = random.range(-1.1f, 1.1f);
  const float y = static_cast<float>(random.range(2, 4));
  const float z = random.range(-1.1f, 1.1f);
  const glm::vec3 burst{x, y, z};
  if (auto* body = bundle.get<gx::RigidBody>()) {
    // The same random burst drives flight and spin. Sideways it stays within 1.1 on each axis, so
    // the bundle leaves at no more than 2.2 along either.
    body->setVelocity(burst * 2.f);
    body->addTorque(burst * 50.f);
  }
  // Books the removal 40 seconds ahead, so dropped bundles do not pile up.
  object().world().destroy(bundle, kCashLife);
}
