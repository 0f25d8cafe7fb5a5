#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/director/Population.h"
#include "game/player/Crowding.h"

namespace gx {
class Object;
}

// The city's population manager: a fixed pool of pedestrians recycled round the player,
// officers on demand, and the distance switches that keep only the player's neighbourhood
// alive.
class AIManager : public gx::Component, public Crowding, public Population {
 public:
  static inline gx::Ref<AIManager> Instance;

  gx::Ref<gx::Object> man;
  gx::Ref<gx::Object> popo;
  int manCount = 10;
  int nearManCount = 5;
  int AlivePolice = 0;
  int ActivePeopleCount = 0;
  std::vector<glm::vec3> manTargets;
  // The traffic route, in driving order.
  std::vector<glm::vec3> carTargets;
  std::vector<gx::Ref<gx::Object>> alivePeople;
  std::vector<gx::Ref<gx::Object>> idlePeople;
  std::vector<gx::Ref<gx::Object>> shopPeople;
  // Traffic cars, switched by their distance to the player like the people.
  std::vector<gx::Ref<gx::Object>> aiCars;
  int drivablesDist = 100;
  int aiCarDist = 100;
  int aiPeopleDist = 150;
  int idleDist = 100;
  int shopDist = 40;
  int ini_drivablesDist = 100;
  int ini_aiCarDist = 100;
  int ini_aiPeopleDist = 150;

  // Officers asked for, one entry per request, in order.
  std::vector<int> policeRequests;
  // True while the player is inside an interior and the spawn distances are shrunk.
  bool distancesMinimized = false;

  static void defineOperations(gx::Operations<AIManager>& ops);
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  gx::Object* SpawnAIMan(glm::vec3 position);
  gx::Object* SpawnAIManRandomPos();
  void MakePeople();
  void SpawnPeopleClose();
  void SpawnAIManClosestPos();
  // The first target, in order, inside the ring between 0.75 and 1 times the people's
  // distance; nullptr when none is.
  const glm::vec3* GetClosestAiPointTarget() const;
  glm::vec3 GetRandomTarget();
  // Entry `index` of the route; an index past either end wraps round it, and an empty route
  // gives the manager's own place.
  glm::vec3 GetNextCarTarget(int index) const;
  void SpawnPoPos(int count) override;
  void SubtractPolice();
  void OptimizePeople();
  void OptimizeCars();
  void MinimizeDist() override;
  void ResetDist() override;
  void PeopleZero();
  // Resizes the crowd (not the shopkeepers); small people speak up, big ones lower their voices.
  void ScalePeople(float scale) override;
  gx::Object* FirstLivePerson() const override;

 private:
  // Scene-made templates and markers fill whatever the creator left empty.
  void adoptScene();
  // Idle people pose where the scene marks them; shopkeepers stand behind their counters.
  void placeStandingPeople();
  bool playerPosition(glm::vec3& at) const;
  // On within `limit` metres of `player`, off beyond.
  static void switchByDistance(std::vector<gx::Ref<gx::Object>>& objects, glm::vec3 player, int limit);
};
