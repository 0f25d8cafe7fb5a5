/*
 * Fills the city with walkers, standing people, shopkeepers and police, and keeps awake only those
 * near the player. At start it takes templates and target points from the scene, makes the walkers
 * once, then lets repeating timers switch objects on and off by distance. Walkers that are asleep
 * are reused: they are moved to a point near the edge of the player's range and woken. The
 * distance limits are shared state, which interiors shrink and restore.
 */
#include "game/population/AIManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavArea.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/startup/ProgressManager.h"
#include "game/population/ManAI.h"
#include "game/population/PopulationTemplates.h"
#include "game/world/FxManager.h"

// The timers set in onStart find their methods by these names, so both strings must match.
void AIManager::defineOperations(gx::Operations<AIManager>& ops) {
  ops.add("OptimizePeople", &AIManager::OptimizePeople);
  ops.add("OptimizeCars", &AIManager::OptimizeCars);
  ops.add("SpawnPeopleClose", &AIManager::SpawnPeopleClose);
  ops.add("PeopleZero", &AIManager::PeopleZero);
}

void AIManager::onCreate() {
  Instance = *this;
  Crowding::Instance.plug(*this);
  Population::Instance.plug(*this);
}

void AIManager::onDestroy() {
  // Cleared only if it still points here, so a manager that has since taken over keeps its place.
  if (Instance == this) Instance.reset();
  Crowding::Instance.unplug(this);
  Population::Instance.unplug(this);
}

void AIManager::onStart() {
  // Must run first: MakePeople does nothing without the template and the targets gathered here.
  adoptScene();
  // Copied before the quality setting and any interior change the live values.
  ini_drivablesDist = drivablesDist;
  ini_aiCarDist = aiCarDist;
  ini_aiPeopleDist = aiPeopleDist;
  MakePeople();
  invokeRepeating("OptimizePeople", 0.1f, 0.1f);
  invokeRepeating("OptimizeCars", 1.f, 0.25f);
  invokeRepeating("SpawnPeopleClose", 2.f, 2.f);
  // Runs at half a second, ahead of the first SpawnPeopleClose at two seconds, which compares this
  // count with nearManCount.
  invoke("PeopleZero", 0.5f);
  // The low quality setting keeps fewer people and more cars awake; the copies above still
  // hold the full distances for leaving an interior.
  if (const ProgressManager* progress = gx::need<ProgressManager>(); progress && progress->qualityLevel == 1) {
    aiCarDist = 120;
    aiPeopleDist = 50;
  }
}

// Fills only what is still empty, so values set beforehand win over the scene's templates and
// markers.
void AIManager::adoptScene() {
  gx::World& world = object().world();
  auto* templates = world.findComponent<PopulationTemplates>();
  if (templates) {
    if (!man) man = templates->man.get();
    if (!popo) popo = templates->popo.get();
  }
  gx::Object* markers = world.find("Markers");
  if (manTargets.empty() && markers) {
    for (const char* group : {"ManTargets", "PeopleSpawns"}) {
      if (gx::Object* g = markers->findChild(group))
        for (gx::Object* p : g->children()) manTargets.push_back(p->transform().position());
    }
  }
  // Points are taken in child order, which makes that order the route; children without the
  // "CarNav" tag are left out.
  if (carTargets.empty() && markers) {
    if (gx::Object* route = markers->findChild("CarTargets"))
      for (gx::Object* p : route->children())
        if (p->tag() == "CarNav") carTargets.push_back(p->transform().position());
  }
  // The people made below dress from these when they start.
  if (FxManager* fx = templates ? gx::need<FxManager>() : nullptr; fx && fx->clotheTextures.empty())
    fx->clotheTextures = templates->clotheTextures;
  if (man && idlePeople.empty() && shopPeople.empty()) placeStandingPeople();
  if (man && manTargets.empty())
    gx::Log::warn("AIManager: no walking targets under \"Markers\"; nobody will be made");
}

void AIManager::placeStandingPeople() {
  gx::World& world = object().world();
  gx::Object* markers = world.find("Markers");
  ManAI* proto = man->get<ManAI>();
  if (!markers || !proto) return;
  // Standing people wait in the park or inside shops, off the walkers' pavements; they may
  // still have to run from there.
  gx::NavAgent* agent = man->get<gx::NavAgent>();
  // Kept so the template can be given back its own areas below. Copies made in between keep the
  // wider mask, while walkers made later by MakePeople stay on their usual ground.
  const uint32_t walkerMask = agent ? agent->areaMask() : gx::kNavAllAreas;
  if (agent)
    agent->setAreaMask(walkerMask | gx::navAreaBit(gx::NavArea::Grass) | gx::navAreaBit(gx::NavArea::Interior));
  // Makes one copy of the template for each child of the group, with the spot's position and
  // rotation. A missing group leaves its list empty.
  auto place = [&](const char* group, std::vector<gx::Ref<gx::Object>>& list, bool shop) {
    gx::Object* g = markers->findChild(group);
    if (!g) return;
    for (gx::Object* spot : g->children()) {
      // The template carries the flags for the copy's first switch-on, then loses them again.
      proto->IsIdle = !shop;
      proto->IsShopkeeper = shop;
      // The upper bound is not reached, so idle people draw 0, 1 or 2: UseMobile, Angry or danceId
      // 5. Shopkeepers are fixed at 0 with UseMobile off, so they get none of the three.
      const int posture = shop ? 0 : world.runtime().random().range(0, 3);
      proto->UseMobile = posture == 0 && !shop;
      proto->Angry = posture == 1;
      proto->danceId = posture == 2 ? 5 : 0;
      list.emplace_back(world.instantiate(*man, spot->transform().position(), spot->transform().rotation()));
      // Without this the next walker made from the template would start with the last standing
      // person's flags.
      proto->IsIdle = proto->IsShopkeeper = proto->UseMobile = proto->Angry = false;
      proto->danceId = 0;
    }
  };
  place("IdlePeople", idlePeople, false);
  place("Shopkeepers", shopPeople, true);
  if (agent) agent->setAreaMask(walkerMask);
}

// Returns null without a template. The copy goes to the end of alivePeople, and
// SpawnAIManClosestPos relies on that end when it looks for sleepers.
gx::Object* AIManager::SpawnAIMan(glm::vec3 position) {
  if (!man) return nullptr;
  gx::Object& copy = object().world().instantiate(*man, position, glm::quat(1.f, 0.f, 0.f, 0.f));
  // Newcomers match the crowd's current size.
  if (!alivePeople.empty() && alivePeople.front())
    copy.transform().setLocalScale(alivePeople.front()->transform().localScale());
  alivePeople.emplace_back(copy);
  return &copy;
}

gx::Object* AIManager::SpawnAIManRandomPos() {
  if (manTargets.empty()) return nullptr;
  return SpawnAIMan(GetRandomTarget());
}

// Makes the whole stock at once, the near people included; later spawning near the player only
// moves members of this stock.
void AIManager::MakePeople() {
  if (!man || manTargets.empty()) return;
  for (int k = 0; k < manCount + nearManCount; ++k) SpawnAIManRandomPos();
}

glm::vec3 AIManager::GetRandomTarget() {
  if (manTargets.empty()) return object().transform().position();
  const int k = object().world().runtime().random().range(0, static_cast<int>(manTargets.size()));
  return manTargets[static_cast<size_t>(k)];
}

// Any index is accepted and wrapped, with a warning when it is out of range. On a route of 5
// points, 7 gives point 2; -1 leaves a remainder of -1, and adding 5 gives point 4.
glm::vec3 AIManager::GetNextCarTarget(int index) const {
  if (carTargets.empty()) {
    gx::Log::warn("AIManager: the traffic route is empty; cars head for the manager");
    return object().transform().position();
  }
  const int n = static_cast<int>(carTargets.size());
  if (index < 0 || index >= n)
    gx::Log::warn(fmt::format("AIManager: route point {} is outside the {} of the route; wrapped", index, n));
  return carTargets[static_cast<size_t>(((index % n) + n) % n)];
}

// On false the caller's vector is left unwritten, so the result must be checked before it is used.
bool AIManager::playerPosition(glm::vec3& at) const {
  // Hidden while he drives, the player still rides where the car is.
  const GameManager* gm = gx::need<GameManager>();
  gx::Object* player = gm && gm->player ? &gm->player->object() : object().world().findWithTag("Player");
  if (!player) return false;
  at = player->transform().position();
  return true;
}

// Takes the first point in list order that lies in the outer quarter of the walkers' range: with a
// limit of 50, between 37.5 and 50 away. Being inside the limit, a person put there is not
// switched off again by the next OptimizePeople. The pointer leads into manTargets and holds only
// while that list is unchanged.
const glm::vec3* AIManager::GetClosestAiPointTarget() const {
  glm::vec3 player;
  if (!playerPosition(player)) return nullptr;
  const float outer = static_cast<float>(aiPeopleDist);
  for (const glm::vec3& p : manTargets) {
    const float d = glm::distance(p, player);
    if (d > 0.75f * outer && d < outer) return &p;
  }
  return nullptr;
}

// Adds at most one person per call, so with the timer in onStart the street fills by one every two
// seconds.
void AIManager::SpawnPeopleClose() {
  if (ActivePeopleCount < nearManCount) SpawnAIManClosestPos();
}

void AIManager::SpawnAIManClosestPos() {
  const glm::vec3* ring = GetClosestAiPointTarget();
  if (!ring) return;
  const int count = static_cast<int>(alivePeople.size());
  // Searches the end of the list only: with 40 people and a nearManCount of 10 it starts at index
  // 29. The lower bound of 0 covers a short list.
  for (int k = std::max(0, count - nearManCount - 1); k < count; ++k) {
    gx::Object* person = alivePeople[static_cast<size_t>(k)].get();
    // People who are awake are passed over, so nobody in the street is suddenly moved elsewhere.
    if (!person || person->activeSelf()) continue;
    person->transform().setPosition(*ring);
    person->setActive(true);
    return;
  }
}

// The request is recorded first, so it is kept even in a scene that has no officers. Officers are
// not put into alivePeople, so OptimizePeople does not switch them off with distance.
void AIManager::SpawnPoPos(int count) {
  policeRequests.push_back(count);
  if (!popo || manTargets.empty()) {
    gx::Log::info(fmt::format("police requested: {} (this scene has no officers to send)", count));
    return;
  }
  for (int k = 0; k < count; ++k) {
    gx::Object& officer = object().world().instantiate(*popo, GetRandomTarget(), glm::quat(1.f, 0.f, 0.f, 0.f));
    if (!alivePeople.empty() && alivePeople.front())
      officer.transform().setLocalScale(alivePeople.front()->transform().localScale());
    ++AlivePolice;
    if (const GameManager* gm = gx::need<GameManager>(); gm && gm->wantedLevel > 2)
      if (ManAI* m = officer.get<ManAI>()) m->IsShooter = true;
  }
}

// With 4 officers alive, the first loss leaves 3 and changes nothing; the second leaves 2 and
// lowers the level.
void AIManager::SubtractPolice() {
  --AlivePolice;
  // Officers come two per step of the wanted level, so each pair killed takes one back.
  if (AlivePolice % 2 == 0)
    if (GameManager* gm = gx::need<GameManager>()) gm->WantedLevelDown();
}

// Wakes or puts to sleep each object by its distance, the limit itself counting as near. Emptied
// references are skipped, and setActive is called only on a change, not at every tick.
void AIManager::switchByDistance(std::vector<gx::Ref<gx::Object>>& objects, glm::vec3 player, int limit) {
  for (gx::Ref<gx::Object>& ref : objects) {
    gx::Object* o = ref.get();
    if (!o) continue;
    const bool near = glm::distance(o->transform().position(), player) <= static_cast<float>(limit);
    if (near != o->activeSelf()) o->setActive(near);
  }
}

// Each group has its own limit, so standing people and shopkeepers can sleep at other distances
// than walkers.
void AIManager::OptimizePeople() {
  glm::vec3 player;
  if (!playerPosition(player)) return;
  switchByDistance(alivePeople, player, aiPeopleDist);
  switchByDistance(idlePeople, player, idleDist);
  switchByDistance(shopPeople, player, shopDist);
}

void AIManager::OptimizeCars() {
  glm::vec3 player;
  if (playerPosition(player)) switchByDistance(aiCars, player, aiCarDist);
}

// Only the limits change here; people and cars beyond them go to sleep at the next run of the
// timers.
void AIManager::MinimizeDist() {
  distancesMinimized = true;
  aiPeopleDist = 10;
  drivablesDist = 30;
  aiCarDist = 5;
}

void AIManager::ResetDist() {
  distancesMinimized = false;
  drivablesDist = ini_drivablesDist;
  aiCarDist = ini_aiCarDist;
  aiPeopleDist = ini_aiPeopleDist;
}

void AIManager::PeopleZero() { ActivePeopleCount = 0; }

// Skips references whose object is gone, but does not ask whether the person is awake.
gx::Object* AIManager::FirstLivePerson() const {
  for (const gx::Ref<gx::Object>& person : alivePeople)
    if (person) return person.get();
  return nullptr;
}

// Resizes walkers and idle people, sleeping ones included; shopkeepers keep their size. Later
// walkers and officers copy the scale from the front of alivePeople.
void AIManager::ScalePeople(float scale) {
  // Smaller people speak higher and larger ones lower: 0.5 gives a pitch of 1.5, 2 gives 0.7, and
  // exactly 1 gives the normal voice.
  const float pitch = scale == 1.f ? 1.f : scale < 1.f ? 1.5f : 0.7f;
  for (auto* list : {&alivePeople, &idlePeople}) {
    for (gx::Ref<gx::Object>& ref : *list) {
      gx::Object* person = ref.get();
      if (!person) continue;
      person->transform().setLocalScale(glm::vec3(scale));
      if (auto* voice = person->get<gx::AudioSource>()) voice->pitch = pitch;
    }
  }
}
