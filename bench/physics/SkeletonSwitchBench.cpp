// Skeletons of living people switched off and on, as the crowd goes out of sight and back
// whenever the player turns round: the cost per person must not grow with the crowd.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollBuilder.h"
#include "tests/engine/core/TempFolder.h"

namespace {

void BM_CrowdSkeletonsSwitchedOffAndOn(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::test::TempFolder folder;
  gx::RuntimeConfig cfg;
  cfg.dataDir = folder.path();
  cfg.seed = 1;
  cfg.logToFile = false;
  gx::Runtime rt(cfg);
  rt.addSystem<gx::PhysicsWorld>(rt);
  std::vector<gx::Object*> rigs;
  for (int i = 0; i < state.range(0); ++i) {
    gx::Object& man = rt.world().create("Man" + std::to_string(i));
    man.transform().setPosition({static_cast<float>(i % 20) * 2.f, 0.f, static_cast<float>(i / 20) * 2.f});
    gx::buildHumanoidRagdoll(man);
    rigs.push_back(man.findChild("Hips"));
  }
  rt.frame(0.02f);
  for (auto _ : state) {
    for (gx::Object* rig : rigs) rig->setActive(false);
    for (gx::Object* rig : rigs) rig->setActive(true);
    rt.frame(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdSkeletonsSwitchedOffAndOn)->ArgName("people")->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
