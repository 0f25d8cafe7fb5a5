#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "tests/support/CityRun.h"

namespace {

constexpr float kFrame = gx::test::CityRun::kFrame;
constexpr double kBudgetMs = 1000.0 / 60.0;

// The city headless with its population at `scale` times the usual crowd: ten officers
// hunting the player and twenty people per scale step fleeing. One iteration is a whole
// frame: AI timers, navigation, physics, animation and the HUD's logic.
void BM_CityWithPeople(benchmark::State& state) {
  gx::Log::setEcho(false);
  const int scale = static_cast<int>(state.range(0));
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  if (!AIManager::Instance || !GameManager::Instance) {
    state.SkipWithError("the city has no population");
    return;
  }
  AIManager& ai = *AIManager::Instance;
  // Everyone within reach of the player, so nobody is switched off by distance.
  ai.aiPeopleDist = ai.ini_aiPeopleDist = 100000;
  while (static_cast<int>(ai.alivePeople.size()) < 20 * scale) ai.SpawnAIManRandomPos();
  // The officers shoot: a dead player would pause the game, and a paused city costs nothing.
  if (PlayerController* player = GameManager::Instance->player.get()) player->health = INT32_MAX / 2;
  for (int i = 0; i < 5; ++i) GameManager::Instance->WantedLevelUp();
  for (int i = 0; i < 60; ++i) rt.frame(kFrame);
  for (auto& p : ai.alivePeople)
    if (ManAI* m = p ? p->get<ManAI>() : nullptr) m->GetScared();
  for (int i = 0; i < 30; ++i) rt.frame(kFrame);

  for (auto _ : state) rt.frame(kFrame);
  state.counters["people"] = static_cast<double>(ai.alivePeople.size());
  state.counters["officers"] = ai.AlivePolice;
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetMs / 1000.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CityWithPeople)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The same frames a fixed number of times, for instruction counts under callgrind, where a
// timed minimum would start the city over and over: 1,001 frames less 1 are a thousand.
BENCHMARK(BM_CityWithPeople)->Name("CountedCityWithPeople")->Arg(1)->Iterations(1);
BENCHMARK(BM_CityWithPeople)->Name("CountedCityWithPeople")->Arg(1)->Iterations(1001);

}  // namespace
