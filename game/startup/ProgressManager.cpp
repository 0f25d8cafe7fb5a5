/*
 * Holds the counters and settings that outlast a scene and turns load requests into Loader calls
 * with fixed scene numbers: 1 for the menu, 2 for the city, 3 for deer mode. MenuUI writes the
 * settings here, and QualityCulling reads the quality level from here. A request does nothing
 * without a Loader.
 */
#include "game/startup/ProgressManager.h"

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Runtime.h"
#include "game/startup/Loader.h"

void ProgressManager::onCreate() { Instance = *this; }

void ProgressManager::onStart() {
  const glm::ivec2 native = runtime().device().nativeResolution;
  // MenuUI scales this size for each resolution step, so it is kept in floats.
  maxRes = {static_cast<float>(native.x), static_cast<float>(native.y)};
}

void ProgressManager::LoadGameScene() {
  // The second argument is the wait in seconds before the load begins, during which the loading
  // screen fades in.
  if (Loader* loader = gx::need<Loader>()) loader->StartLoading(2, 2);
}
void ProgressManager::LoadGameSceneDeer() {
  if (Loader* loader = gx::need<Loader>()) loader->StartLoading(3, 2);
}
void ProgressManager::LoadMenuScene() {
  if (Loader* loader = gx::need<Loader>()) loader->StartLoading(1, 2);
}

void ProgressManager::Restart() {
  runtime().time().setTimeScale(1.f);
  deaths += 1;
  gx::Log::info("Deaths: " + std::to_string(deaths));
  // A restart goes back to the city with no wait before the load.
  if (Loader* loader = gx::need<Loader>()) loader->StartLoading(2, 0);
}

void ProgressManager::ReportFoundCassette() {
  ++cassettesFound;
  runtime().analytics().event("Cassette Found");
}

void ProgressManager::ReportGunPurchase(const std::string& name) { runtime().analytics().event("Bought Gun: " + name); }

void ProgressManager::defineOperations(gx::Operations<ProgressManager>& ops) {
  ops.add("LoadGameScene", &ProgressManager::LoadGameScene);
  ops.add("LoadGameSceneDeer", &ProgressManager::LoadGameSceneDeer);
  ops.add("LoadMenuScene", &ProgressManager::LoadMenuScene);
  ops.add("Restart", &ProgressManager::Restart);
  // ReportGunPurchase needs a name and is not listed.
  ops.add("ReportFoundCassette", &ProgressManager::ReportFoundCassette);
}
