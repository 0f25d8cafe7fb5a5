#include "game/population/Culler.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"

void Culler::defineOperations(gx::Operations<Culler>& ops) { ops.add("CheckNDestroy", &Culler::CheckNDestroy); }

void Culler::CheckNDestroy() {
  gx::Object* player = object().world().findWithTag("Player");
  if (!player) return;
  if (glm::distance(player->transform().position(), transform().position()) > kRemoveDistance) DestroyMe();
}

void Culler::DestroyMe() {
  cancelInvoke();
  const ManAI* man = object().get<ManAI>();
  if (man && !man->IsPolice && !man->IsIdle && !man->IsShopkeeper && AIManager::Instance)
    AIManager::Instance->SpawnAIManRandomPos();
  object().world().destroy(object());
}
