#include "game/population/AIManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

void AIManager::onCreate() { Instance = *this; }

void AIManager::onDestroy() {
  if (Instance == this) Instance.reset();
}

void AIManager::SpawnPoPos(int count) {
  policeRequests.push_back(count);
  gx::Log::info(fmt::format("police requested: {} (no police pool in this scene yet)", count));
}

void AIManager::MinimizeDist() { distancesMinimized = true; }

void AIManager::ResetDist() { distancesMinimized = false; }
