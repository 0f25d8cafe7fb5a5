#include "game/population/ManAI.h"

#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/AiFollower.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"
#include "game/population/AIManager.h"
#include "game/population/Culler.h"
#include "game/startup/ProgressManager.h"
#include "game/vehicles/MobileInputGet.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

namespace {

// The clip events pass their switch as text: "true"/"1" stops the agent.
bool isOn(const std::string& text) { return text == "true" || text == "1" || text == "True"; }

// Hidden while he drives, the player still rides where the car is: police chase the car.
gx::Object* playerObject(gx::World& world) {
  if (GameManager* gm = gx::need<GameManager>(); gm && gm->player) return &gm->player->object();
  return world.findWithTag("Player");
}

void playShared(AudioManager::Clip AudioManager::*clip) {
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio((*audio).*clip);
}

}  // namespace

void ManAI::defineOperations(gx::Operations<ManAI>& ops) {
  ops.add("SetRandomTarget", &ManAI::SetRandomTarget);
  ops.add("SetPoliceTarget", &ManAI::SetPoliceTarget);
  ops.add("EnableAgent", &ManAI::EnableAgent);
  ops.add("DeMuzzle", &ManAI::DeMuzzle);
  ops.add("Shoot", &ManAI::Shoot);
  ops.add("ApplyDamage", &ManAI::ApplyDamage);
  ops.add("HitPlayer", &ManAI::HitPlayer);
  ops.add("StopAgent", &ManAI::StopAgent);
  ops.add("StopAgentAnim", &ManAI::StopAgentAnim);
  ops.add("EnableDestroy", &ManAI::EnableDestroy);
  ops.add("GetObjectInView", &ManAI::GetObjectInView);
}

gx::NavAgent* ManAI::agent() const { return object().get<gx::NavAgent>(); }
gx::Animator* ManAI::anim() const { return object().get<gx::Animator>(); }

float ManAI::speed() const {
  if (gx::NavAgent* a = agent()) return a->speed();
  return lastSpeed_;
}

void ManAI::setSpeed(float metresPerSecond) {
  lastSpeed_ = metresPerSecond;
  if (gx::NavAgent* a = agent()) a->setSpeed(metresPerSecond);
}

void ManAI::setStopped(bool stopped) {
  if (gx::NavAgent* a = agent()) a->setStopped(stopped);
}

void ManAI::onEnable() {
  if (IsPolice) return;
  setSpeed(walkSpeed);
  choosePosture(true);
  // A seated or angry person stands with its agent off only until it has been put where
  // it belongs, each time it comes back, not just at the first start: else a shot one
  // could never run.
  if (gx::NavAgent* a = agent(); a && !a->enabled()) invoke("EnableAgent", 0.2f);
  if (AIManager* ai = gx::need<AIManager>()) ++ai->ActivePeopleCount;
}

void ManAI::onDisable() {
  if (IsPolice) return;
  if (AIManager* ai = gx::need<AIManager>()) --ai->ActivePeopleCount;
}

void ManAI::choosePosture(bool disableAgentWhenSeated) {
  gx::Animator* a = anim();
  if (UseMobile) {
    if (a) a->setTrigger("UseMobile");
    walkSpeed = 0.f;
  } else if (SitNAim || Angry) {
    if (a) a->setTrigger(SitNAim ? "SitNAim" : "Angry");
    walkSpeed = 0.f;
    if (disableAgentWhenSeated)
      if (gx::NavAgent* ag = agent()) ag->setEnabled(false);
  } else if (danceId > 0) {
    const int dance = danceId > 4 ? runtime().random().range(1, 5) : danceId;
    if (a) a->setInt("Dance", dance);
    walkSpeed = 0.f;
  } else {
    RandomWalk();
  }
}

void ManAI::RandomWalk() {
  if (walkSpeed == 0.f) return;
  const int style = runtime().random().range(1, 4);
  if (gx::Animator* a = anim()) a->setInt("Walk", style);
  if (style == 1) return;
  setSpeed(2.5f);
  if (style != 2) return;
  if (AudioManager* audio = gx::need<AudioManager>(); audio && audio->happySong)
    if (gx::AudioSource* voice = object().get<gx::AudioSource>()) voice->playOneShot(audio->happySong);
}

void ManAI::onStart() {
  if (IsPolice) {
    IsChasingPlayer = true;
    invokeRepeating("SetPoliceTarget", 0.f, 1.f);
  } else {
    if (!IsShopkeeper) invokeRepeating("SetRandomTarget", 0.f, 0.1f);
    choosePosture(false);
  }
  // The first start walks at the plain pace whatever style was drawn.
  setSpeed(walkSpeed);
  if (Randomise) {
    gx::Random& random = runtime().random();
    for (const auto* group : {&Headwear, &Eyewear, &Moustaches, &Beards}) {
      if (group->empty()) continue;
      const gx::Ref<gx::Object>& pick = (*group)[static_cast<size_t>(random.range(0, static_cast<int>(group->size())))];
      if (pick) pick->setActive(true);
    }
  }
  if (IsIdle || IsShopkeeper || IsPolice) CanGreet = false;
  if (CanGreet) invokeRepeating("GetObjectInView", 5.f, 1.f);
  // The agent waits a moment so the copy has been put where it belongs first.
  if (gx::NavAgent* a = agent()) a->setEnabled(false);
  invoke("EnableAgent", 0.2f);
}

void ManAI::onCloned(const gx::CloneMap& map) {
  rig = map.map(rig.get());
  bat = map.map(bat.get());
  pistol = map.map(pistol.get());
  muzzle = map.map(muzzle.get());
  for (auto* group : {&Headwear, &Eyewear, &Moustaches, &Beards})
    for (gx::Ref<gx::Object>& entry : *group) entry = map.map(entry.get());
}

void ManAI::Optimize(bool visible) {
  if (gx::Object* skeleton = rig.get()) skeleton->setActive(visible);
  if (IsAlive && !IsPolice)
    if (gx::Animator* a = anim()) a->setEnabled(visible);
}

void ManAI::EnableAgent() {
  if (gx::NavAgent* a = agent()) a->setEnabled(true);
}

bool ManAI::HasReached() const {
  gx::NavAgent* a = agent();
  return !a || !a->hasPath() || a->remainingBelow(1.f);
}

void ManAI::SetTarget(glm::vec3 position) {
  gx::NavAgent* a = agent();
  if (a && a->isActiveAndEnabled()) a->setDestination(position);
}

void ManAI::SetRandomTarget() {
  gx::NavAgent* a = agent();
  if (!a || !a->isActiveAndEnabled() || !HasReached()) return;
  if (AIManager* ai = gx::need<AIManager>()) SetTarget(ai->GetRandomTarget());
}

bool ManAI::GetScared() {
  if (health != 100) return false;
  const bool wasRunning = speed() == runSpeed;
  scared = true;
  RunForLife();
  Scream();
  return wasRunning;
}

void ManAI::RunForLife() {
  isRunning = true;
  if (gx::Animator* a = anim()) a->setTrigger(runtime().random().range(1, 3) == 1 ? "Run1" : "Run2");
  setSpeed(runSpeed);
  // A greeting or a stumble holds the agent until its clip's closing event, which the run
  // cuts off: without this the person would flee on the spot.
  setStopped(false);
}

void ManAI::Duck() {
  if (gx::Animator* a = anim()) a->setTrigger("Duck");
  ducking = true;
  setSpeed(0.f);
}

void ManAI::SetPoliceTarget() {
  if (!IsPolice && !IsChasingPlayer) return;
  gx::Object* player = playerObject(object().world());
  if (!player) return;
  const glm::vec3 target = player->transform().position();
  SetTarget(target);
  const GameManager* gm = gx::need<GameManager>();
  const bool inCar = gm && gm->InTheCar;
  float range = 20.f;
  if (IsShooter) {
    if (CanHit) StopHitting();
  } else {
    if (!inCar) {
      ChasePlayer();
      return;
    }
    if (CanHit) StopHitting();
    range = 30.f;
  }
  if (glm::distance(transform().position(), target) >= range)
    ChasePlayer();
  else if (IsPolice)
    ShootCar();
}

void ManAI::showGear(bool pistolOut) {
  if (!IsPolice) return;
  if (bat) bat->setActive(!pistolOut);
  if (pistol) pistol->setActive(pistolOut);
}

void ManAI::ChasePlayer() {
  gx::NavAgent* a = agent();
  if (!a || !a->isStopped()) return;
  a->setStopped(false);
  if (gx::Animator* an = anim()) an->setBool("Stand", false);
  showGear(false);
}

void ManAI::ShootCar() {
  gx::NavAgent* a = agent();
  if (a && !a->isStopped()) {
    a->setStopped(true);
    if (gx::Animator* an = anim()) an->setBool("Stand", true);
    showGear(true);
  }
  if (gx::Object* player = playerObject(object().world())) {
    const glm::vec3 to = player->transform().position() - transform().position();
    tarAngle = {0.f, glm::degrees(std::atan2(to.x, to.z)), 0.f};
  }
}

void ManAI::onFrame() {
  feedSpeed();
  if (!IsPolice) return;
  gx::NavAgent* a = agent();
  if (!a || !a->isActiveAndEnabled() || !a->isStopped()) return;
  const float t = std::min(1.f, runtime().time().deltaTime() * 8.f);
  transform().setRotation(gx::math::slerp(transform().rotation(), gx::math::euler(tarAngle), t));
}

// The clips choose idle, walk or run and their stride from the speed over the ground, not
// the speed asked for: a walker held up in a crowd treads no faster than it moves. The
// crowd already limits how fast that speed changes, so it needs no damping of its own.
void ManAI::feedSpeed() {
  gx::Animator* a = anim();
  if (!a || !a->isActiveAndEnabled()) return;
  gx::NavAgent* ag = agent();
  const glm::vec3 v = ag && ag->isActiveAndEnabled() ? ag->velocity() : glm::vec3(0.f);
  a->setFloat("Speed", glm::length(glm::vec2(v.x, v.z)));
}

void ManAI::StartHitting() {
  if (IsChasingPlayer) {
    setStopped(true);
    if (gx::Animator* a = anim()) a->setBool("HitPlayer", true);
    CanHit = true;
  } else if (speed() > 0.f) {
    Tumble();
  }
}

void ManAI::Tumble() {
  if (gx::Animator* a = anim()) a->setTrigger("Tumble");
  gx::AudioSource* voice = object().get<gx::AudioSource>();
  if (!voice || voice->isPlaying()) return;
  AudioManager* audio = gx::need<AudioManager>();
  if (!audio) return;
  if (AudioManager::Clip cry = audio->GetRandomFromArray(audio->fearSounds)) voice->playOneShot(cry);
}

void ManAI::StopHitting() {
  if (!IsChasingPlayer) return;
  setStopped(false);
  if (gx::Animator* a = anim()) a->setBool("HitPlayer", false);
  CanHit = false;
}

void ManAI::Shoot() {
  if (GameManager* gm = gx::need<GameManager>(); gm && gm->player) gm->player->TakeDamage(runtime().random().range(0, 4));
  playShared(&AudioManager::shoot);
  if (muzzle) {
    muzzle->setActive(true);
    invoke("DeMuzzle", 0.1f);
  }
}

void ManAI::DeMuzzle() {
  if (muzzle) muzzle->setActive(false);
}

void ManAI::ApplyDamage() {
  if (CanHit)
    if (GameManager* gm = gx::need<GameManager>(); gm && gm->player) gm->player->TakeDamage(damage);
  if (CanHit) playShared(&AudioManager::slap);
}

void ManAI::HitPlayer() { playShared(&AudioManager::punch); }

void ManAI::Scream() {
  gx::AudioSource* voice = object().get<gx::AudioSource>();
  if (!voice || voice->isPlaying()) return;
  AudioManager* audio = gx::need<AudioManager>();
  if (!audio) return;
  if (AudioManager::Clip scream = audio->GetRandomScream()) voice->playOneShot(scream);
}

void ManAI::StopAgent(const std::string& stop) { setStopped(isOn(stop)); }

void ManAI::StopAgentAnim(const std::string& stop) { setStopped(isOn(stop)); }

const char* ManAI::mode() const {
  if (!IsAlive) return "dead";
  if (CanHit) return "hitting";
  if (IsChasingPlayer) return "hunting";
  if (ducking) return "ducking";
  if (isRunning) return "fleeing";
  if (walkSpeed == 0.f) return "posing";
  return "wandering";
}

void ManAI::GoAfterPlayer() {
  IsChasingPlayer = true;
  if (gx::Object* trigger = object().findChild("HitTrigger")) trigger->setActive(true);
  if (gx::Animator* a = anim()) a->setTrigger("Fight");
  setSpeed(runSpeed);
  // A fighter leaves the pavements to reach the player.
  if (gx::NavAgent* a = agent()) a->setAreaMask(gx::kNavAllAreas);
  playShared(&AudioManager::shockSound);
  cancelInvoke("SetRandomTarget");
  invokeRepeating("SetPoliceTarget", 0.f, 1.f);
}

bool ManAI::IsHeadHit(glm::vec3 point) const {
  // Shots land on the capsule that wraps the standing body, so its top is the crown
  // wherever the person stands in the world and however big the crowd has been made.
  const float scale = transform().lossyScale().y;
  float top = 1.8f;
  if (const auto* capsule = object().get<gx::CapsuleCollider>()) top = capsule->center().y + capsule->height() * 0.5f;
  return point.y >= transform().position().y + (top - kHeadDepth) * scale;
}

void ManAI::TakeDamage(int points, glm::vec3 force, bool headshot) {
  if (IsAlive && runtime().random().range(0, 100) < 30) SetRandomTarget();
  // A blow that kills leaves no time to react: a bystander shot dead never "turned on" the
  // player, so his death counts as an innocent's.
  const bool lethal = int64_t{health} - points <= 0;
  if (!IsPolice) {
    if (health == 100 && !lethal) {
      const int r = runtime().random().range(0, 100);
      if (r < 15)
        Duck();
      else if (r < 60)
        RunForLife();
      else
        GoAfterPlayer();
    }
    Scream();
    if (IsAlive) setStopped(false);
  }
  CanGreet = false;
  cancelInvoke("GetObjectInView");
  health -= points;
  if (health <= 0) Die(force, true, headshot);
}

void ManAI::SetBodies(bool ragdoll) {
  if (gx::Ragdoll* r = object().get<gx::Ragdoll>()) r->setDead(ragdoll);
}

void ManAI::Die(glm::vec3 impulse, bool byPlayer, bool headshot) {
  if (!IsAlive) return;
  IsAlive = false;
  if (gx::Animator* a = anim()) a->setEnabled(false);
  if (gx::NavAgent* a = agent()) a->setEnabled(false);
  if (auto* capsule = object().get<gx::CapsuleCollider>()) capsule->setEnabled(false);
  if (gx::Object* trigger = object().findChild("HitTrigger")) trigger->setActive(false);
  SetBodies(true);
  // Killed unseen, the skeleton is off; its bodies must be in the world to fall and take the blow.
  if (gx::Object* skeleton = rig.get()) skeleton->setActive(true);
  gx::Ragdoll* ragdoll = object().get<gx::Ragdoll>();
  if (ragdoll) ragdoll->addImpulseToFirstBody(impulse);
  cancelInvoke();
  // The flash of a shot fired just before would otherwise stay lit on the body: its
  // put-out call has just been cancelled.
  DeMuzzle();
  invoke("EnableDestroy", 10.f);
  Scream();
  if (IsPolice) {
    if (auto* ai = gx::need<AIManager>()) ai->SubtractPolice();
  } else if (byPlayer && !IsChasingPlayer) {
    if (auto* gm = gx::need<GameManager>()) gm->WantedLevelUp();
  }
  // The cash bursts out a metre above where the person stood.
  if (auto* gm = gx::need<GameManager>()) gm->SpawnCash(transform().position() + glm::vec3(0.f, 1.f, 0.f));
  FxManager* fx = gx::need<FxManager>();
  if (fx) {
    glm::vec3 at = transform().position();
    if (ragdoll && !ragdoll->bodies().empty()) at = ragdoll->bodies().front()->transform().position();
    fx->PlayBloodPs(at);
  }
  if (byPlayer) {
    if (auto* hud = gx::need<PlayerHud>()) hud->ShowActionMessage(headshot);
    if (const ProgressManager* progress = gx::need<ProgressManager>(); progress && progress->SMKs && fx)
      fx->SloMoShort(0.3f, 0.3f);
  }
  RemoveFromAiList();
}

void ManAI::RemoveFromAiList() {
  AIManager* people = gx::need<AIManager>();
  if (!people) return;
  AIManager& ai = *people;
  auto& list = IsIdle ? ai.idlePeople : IsShopkeeper ? ai.shopPeople : ai.alivePeople;
  std::erase_if(list, [this](const gx::Ref<gx::Object>& p) { return p.get() == &object(); });
}

void ManAI::EnableDestroy() {
  markedForRemoval = true;
  Culler* culler = object().getInChildren<Culler>();
  if (!culler) culler = &object().world().create("Culler", &object()).add<Culler>();
  culler->invokeRepeating("CheckNDestroy", 3.f, 3.f);
}

void ManAI::onTriggerEnter(gx::Collider& other) {
  if (other.tag() == "Car") HitByCar(other);
}

void ManAI::HitByCar(gx::Collider& car) {
  gx::Object* root = car.object().parent();
  gx::RigidBody* body = root ? root->get<gx::RigidBody>() : nullptr;
  if (IsPolice && (!body || glm::length(body->velocity()) < kHarmlessCarSpeed)) return;
  // Traffic is to blame for its own driving; the player for the car he drives.
  bool byPlayer = false;
  if (const gx::AiFollower* driver = root ? root->get<gx::AiFollower>() : nullptr)
    byPlayer = !driver->enabled();
  else
    if (const GameManager* gm = root ? gx::need<GameManager>() : nullptr)
      byPlayer = gm->carToDrive && &gm->carToDrive->object() == root;
  Die({}, byPlayer, false);
  if (auto* audio = gx::need<AudioManager>()) audio->PlayRandomCarAHit();
}

void ManAI::GetObjectInView() {
  gx::Object* player = playerObject(object().world());
  if (!player || glm::distance(player->transform().position(), transform().position()) >= kGreetReach) return;
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  if (!physics) return;
  const auto hit = physics->raycast(transform().position() + glm::vec3(0.f, 1.5f, 0.f), transform().forward(), kGreetReach);
  if (hit && hit->object && hit->object->tag() == "Player") Greet();
}

void ManAI::Greet() {
  gx::NavAgent* a = agent();
  if ((a && a->isStopped()) || !CanGreet) return;
  if (gx::Animator* an = anim()) an->setTrigger("Hi");
  if (AudioManager* audio = gx::need<AudioManager>(); audio && audio->hiThere)
    if (gx::AudioSource* voice = object().get<gx::AudioSource>()) voice->playOneShot(audio->hiThere);
}
