#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderSystems.h"

namespace {

gx::RuntimeConfig benchConfig() {
  gx::RuntimeConfig c;
  c.dataDir = std::filesystem::temp_directory_path() / "gx-fx-bench";
  c.seed = 1;
  c.logToFile = false;
  return c;
}

// A busy street fight: smoke plumes that never stop plus explosions going off, everything
// simulated and handed to the (null) renderer each frame. Arg: looping smoke plumes.
void BM_FxFrame(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::Runtime rt(benchConfig());
  rt.addSystem<gx::FxSystem>(rt);
  gx::addRenderer(rt);
  for (int i = 0; i < state.range(0); ++i) {
    gx::ParticleSettings smoke = gx::ParticlePresets::smoke();
    smoke.emissionRate = 40.f;
    rt.world().create("Smoke").add<gx::ParticleSystem>(smoke).transform().setPosition({float(i), 0.f, 0.f});
  }
  gx::ParticleSettings boom = gx::ParticlePresets::explosion();
  boom.looping = true;
  boom.duration = 2.f;
  rt.world().create("Boom").add<gx::ParticleSystem>(boom);
  for (int i = 0; i < 300; ++i) rt.frame(1.f / 60.f);  // to a steady particle count
  for (auto _ : state) rt.frame(1.f / 60.f);
  state.counters["particles"] = static_cast<double>(rt.system<gx::FxSystem>()->particleCount());
}
BENCHMARK(BM_FxFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Many sources sounding at once (traffic engines, sirens), on the null backend: the cost the
// audio system adds to a frame before any device mixing.
void BM_AudioFrame(benchmark::State& state) {
  gx::Log::setEcho(false);
  gx::Runtime rt(benchConfig());
  rt.addSystem<gx::AudioSystem>(rt, std::make_unique<gx::NullAudioBackend>());
  auto clip = std::make_shared<gx::AudioClip>("engine", 22050, 1, std::vector<int16_t>(22050, 1000));
  for (int i = 0; i < state.range(0); ++i) {
    auto& src = rt.world().create("Car").add<gx::AudioSource>();
    src.clip = clip;
    src.loop = true;
    src.spatialBlend = 1.f;
    src.play();
  }
  for (auto _ : state) rt.frame(1.f / 60.f);
}
BENCHMARK(BM_AudioFrame)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
