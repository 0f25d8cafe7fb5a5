/*
 * Times three steps separately: generating a city plan, deriving its navigation and collision
 * geometry, and turning it into JSON text. The last two generate their plan before the timed loop,
 * so generation is not counted there.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityPlanJson.h"

namespace gx {
namespace {

// The city is generated while the loading screen shows, so this is part of the scene's load.
void BM_GenerateCity(benchmark::State& state) {
  const CityConfig config = builtInCityConfig();
  uint64_t seed = 1;
  // Each pass takes the next seed, so the average covers many plans instead of one.
  for (auto _ : state) benchmark::DoNotOptimize(CityGenerator::generate(seed++, config));
}
BENCHMARK(BM_GenerateCity)->Unit(benchmark::kMillisecond);

void BM_CityNavAndCollisionGeometry(benchmark::State& state) {
  const CityPlan plan = CityGenerator::generate(1, builtInCityConfig());
  for (auto _ : state) {
    benchmark::DoNotOptimize(CityGeometry::navigation(plan));
    benchmark::DoNotOptimize(CityGeometry::collision(plan));
  }
}
BENCHMARK(BM_CityNavAndCollisionGeometry)->Unit(benchmark::kMillisecond);

void BM_CityPlanToJson(benchmark::State& state) {
  const CityPlan plan = CityGenerator::generate(1, builtInCityConfig());
  // Building the JSON and dumping it to a string are timed together.
  for (auto _ : state) benchmark::DoNotOptimize(CityPlanJson::full(plan).dump());
}
BENCHMARK(BM_CityPlanToJson)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gx
