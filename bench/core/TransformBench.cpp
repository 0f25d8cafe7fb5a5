#include <benchmark/benchmark.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace {

gx::RuntimeConfig benchConfig() {
  gx::RuntimeConfig c;
  c.dataDir = std::filesystem::temp_directory_path() / "gx-transform-bench";
  c.seed = 1;
  c.logToFile = false;
  return c;
}

gx::Object& child(gx::Object& parent, glm::vec3 at) {
  gx::Object& o = parent.world().create("part", &parent);
  o.transform().setLocalPosition(at);
  return o;
}

// A person's bones: hips, spine, chest, neck, head, two arms and two legs of three each.
void addSkeleton(gx::Object& root, std::vector<gx::Object*>& drawn) {
  gx::Object& hips = child(root, {0.f, 1.f, 0.f});
  gx::Object& spine = child(hips, {0.f, 0.2f, 0.f});
  gx::Object& chest = child(spine, {0.f, 0.2f, 0.f});
  gx::Object& neck = child(chest, {0.f, 0.2f, 0.f});
  drawn.push_back(&child(neck, {0.f, 0.1f, 0.f}));
  for (float side : {-1.f, 1.f}) {
    gx::Object& upper = child(chest, {0.2f * side, 0.1f, 0.f});
    drawn.push_back(&child(child(upper, {0.f, -0.3f, 0.f}), {0.f, -0.25f, 0.f}));
    gx::Object& thigh = child(hips, {0.1f * side, -0.1f, 0.f});
    drawn.push_back(&child(child(thigh, {0.f, -0.45f, 0.f}), {0.f, -0.45f, 0.f}));
  }
  for (gx::Object* b : {&hips, &spine, &chest, &neck}) drawn.push_back(b);
}

// What a frame does to the transforms of bodies carrying whole trees (people with their
// bones, cars with their wheels and doors): physics writes each body's pose back on each
// of two steps, then drawing reads every part's world matrix.
void BM_BodyTreesWrittenBackAndDrawn(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::Runtime rt(benchConfig());
  std::vector<gx::Object*> bodies, drawn;
  for (int i = 0; i < state.range(0); ++i) {
    gx::Object& person = rt.world().create("person");
    addSkeleton(person, drawn);
    bodies.push_back(&person);
  }
  for (int i = 0; i < 40; ++i) {
    gx::Object& car = rt.world().create("car");
    for (int w = 0; w < 12; ++w) {
      drawn.push_back(&child(car, {static_cast<float>(w % 2), 0.f, static_cast<float>(w / 2)}));
    }
    bodies.push_back(&car);
  }
  float x = 0.f;
  for (auto _ : state) {
    for (int step = 0; step < 2; ++step) {
      x += 0.01f;
      const glm::quat turn = glm::angleAxis(x, glm::vec3(0.f, 1.f, 0.f));
      for (gx::Object* b : bodies) b->transform().setPositionAndRotation({x, 0.f, 0.f}, turn);
    }
    for (gx::Object* d : drawn) benchmark::DoNotOptimize(d->transform().localToWorld());
  }
  state.counters["parts"] = static_cast<double>(drawn.size());
}
BENCHMARK(BM_BodyTreesWrittenBackAndDrawn)->ArgName("people")->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
