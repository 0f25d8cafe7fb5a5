#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/director/GameManager.h"
#include "game/player/TouchControls.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/support/BuyTheRifle.h"
#include "tests/support/CityRun.h"

namespace {

constexpr float kFrame = gx::test::CityRun::kFrame;
constexpr double kBudgetMs = 1000.0 / 60.0;

// The city headless with the player holding the rifle, the fire button up (0) or held down
// (1): ten shots a second, each a ray, its reaction, flash, smoke, a case, the zoom kick and
// the people it scares. One iteration is a whole frame.
void BM_CityWithRifle(benchmark::State& state) {
  gx::Log::setEcho(false);
  const bool firing = state.range(0) != 0;
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  gx::test::buyTheRifle(rt, [&city](int n) { city.frames(n); });
  Shooter* shooter = Shooter::of(GameManager::Instance ? GameManager::Instance->player.get() : nullptr);
  if (!shooter || !shooter->Firetouch || !shooter->selectWeapon(static_cast<int>(WeaponType::Rifle))) {
    state.SkipWithError("the city has no player with a rifle");
    return;
  }
  for (int i = 0; i < 30; ++i) rt.frame(kFrame);

  shooter->Firetouch->pressed = firing;
  for (auto _ : state) {
    // A magazine that never runs out, so every frame of the run is one of firing.
    shooter->CurrentGun->loadedBullets = shooter->CurrentGun->magSize;
    rt.frame(kFrame);
  }
  state.counters["frameShare"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetMs / 1000.0,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CityWithRifle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The same frames a fixed number of times, for instruction counts under callgrind, where a
// timed minimum would start the city over and over: 1,001 frames less 1 are a thousand.
BENCHMARK(BM_CityWithRifle)->Name("CountedCityWithRifle")->Arg(0)->Iterations(1);
BENCHMARK(BM_CityWithRifle)->Name("CountedCityWithRifle")->Arg(0)->Iterations(1001);

}  // namespace
