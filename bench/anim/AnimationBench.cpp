/*
 * Times whole runtime frames for crowds of 50 and 200 animated humanoids. The walkers share one
 * controller, while each has its own rig and Animator. The runtime, controller and crowd are built
 * before the timed loop, so their cost is not counted.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// A street person's controller: idle, three walk styles chosen by an int, a run on a trigger,
// an upper-body phone layer that is mostly off.
std::shared_ptr<const gx::AnimatorController> personController() {
  using gx::ConditionOp;
  using gx::ParameterType;
  gx::AnimatorControllerData d;
  d.name = "person";
  d.rig = gx::RigKind::Humanoid;
  d.parameters = {{"walkSpeed", ParameterType::Float, 1.f}, {"Walk", ParameterType::Int}, {"Run", ParameterType::Trigger}};
  auto clip = [](const char* name, const char* pose, float duration) {
    gx::StateData s;
    s.name = name;
    s.clip.pose = pose;
    s.clip.duration = duration;
    s.clip.poseInputs = {"walkSpeed"};
    return s;
  };
  gx::LayerData base{.name = "Base"};
  base.states = {clip("Idle", "idle", 3.f), clip("Walk1", "walk", 1.1f), clip("Walk2", "walkHappy", 1.f),
                 clip("Walk3", "walkHurried", 0.9f), clip("Run", "run", 0.7f)};
  // With w = 2 this adds a transition to "Walk2" taken when Walk equals 2, so the state names
  // above must keep matching these numbers.
  for (int w = 1; w <= 3; ++w) {
    base.anyState.push_back({.to = "Walk" + std::to_string(w), .when = {{"Walk", ConditionOp::Equals, float(w)}},
                             .duration = 0.2f});
  }
  base.anyState.push_back({.to = "Run", .when = {{"Run"}}, .duration = 0.15f});
  // Nothing below raises this weight, so the layer is measured at 0.
  gx::LayerData phone{.name = "Phone", .weight = 0.f, .bones = {"UpperArm.R", "LowerArm.R", "Head"}};
  phone.states = {clip("Phone", "phone", 2.f)};
  d.layers = {base, phone};
  return gx::AnimatorController::build(d);
}

gx::RuntimeConfig config() {
  gx::RuntimeConfig c;
  c.dataDir = std::filesystem::temp_directory_path() / "gx-anim-bench";
  c.seed = 1;
  c.logToFile = false;
  return c;
}

// One frame of a crowd: game code sets each walker's damped speed, then the frame runs.
void BM_CrowdFrame(benchmark::State& st) {
  gx::Log::setEcho(false);
  gx::Runtime rt(config());
  rt.addSystem<gx::AnimationSystem>(rt);
  auto controller = personController();
  std::vector<gx::Animator*> crowd;
  for (int i = 0; i < st.range(0); ++i) {
    gx::Object& person = rt.world().create("person");
    // Rows of twenty, two units apart: walker 45 stands at x = 10, z = 4.
    person.transform().setPosition({float(i % 20) * 2.f, 0.f, float(i / 20) * 2.f});
    gx::buildHumanoidRig(rt.world(), person);
    auto& a = person.add<gx::Animator>(controller);
    // Walkers 0, 1 and 2 get Walk 1, 2 and 3, and so on round, which spreads the crowd over the
    // three walk clips.
    a.setInt("Walk", 1 + i % 3);
    crowd.push_back(&a);
  }
  // One untimed frame first, so that first-frame work stays out of the measurement.
  rt.frame(1.f / 60.f);
  float t = 0.f;
  for (auto _ : st) {
    t += 1.f / 60.f;
    // The target swings between 0.6 and 1.0, so the damping keeps having a change to follow.
    for (auto* a : crowd) a->setFloat("walkSpeed", 0.8f + 0.2f * std::sin(t), 0.2f, 1.f / 60.f);
    rt.frame(1.f / 60.f);
  }
  // An item is one walker for one frame: 50 walkers over 1,000 iterations count as 50,000, which
  // makes the two crowd sizes comparable.
  st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_CrowdFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
