/*
 * Checks how effects emit, age, move and end their particles, and how the engine draws and counts
 * them, by stepping a small scene through game time. FxScene adds an FxSystem to a scene context,
 * and effect() puts a ParticleSystem on a new object; simulate() or frames() then advances the
 * game, and counts or positions are read straight from the component. counting() supplies settings
 * whose particles neither move nor die during a run, so the count equals what was emitted.
 * SeeingRenderer copies the billboards that reach it, which lets a test look at colour and size as
 * they are drawn.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/VisibilitySystem.h"
#include "tests/support/SceneTestContext.h"

using gx::ParticleSettings;
using gx::ParticleSystem;

namespace {

// The base is built before fx, so rt() can already take the new system. effect() receives its
// settings by value, so a test may go on changing its own copy for the next effect without
// touching those made before.
struct FxScene : gx::test::SceneTestContext {
  gx::FxSystem& fx = rt().addSystem<gx::FxSystem>(rt());
  ParticleSystem& effect(ParticleSettings s, const std::string& name = "Fx") {
    return world().create(name).add<ParticleSystem>(std::move(s));
  }
};

// Long-lived, still particles, so counts show emission alone.
ParticleSettings counting() {
  ParticleSettings s;
  // Ten seconds is longer than the runs that use it unchanged, so a one-shot keeps emitting
  // throughout; tests that need ageing or movement overwrite lifetime or speed.
  s.duration = 10.f;
  s.lifetime = {100.f, 100.f};
  s.speed = {0.f, 0.f};
  return s;
}

// Keeps what the effects handed over in the last frame drawn.
class SeeingRenderer : public gx::NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  std::vector<gx::Billboard> seen;
  bool textured = false;
  void draw() override {
    // Cleared at each draw so that billboards do not pile up over a run. The copy is taken before
    // the base draws, so it does not hinge on what that leaves in billboards_.
    seen.clear();
    for (const auto& batch : billboards_) {
      seen.insert(seen.end(), batch.items.begin(), batch.items.end());
      // Tells about the last batch alone, and keeps its earlier value when a frame has no batches.
      textured = batch.texture != nullptr;
    }
    NullRenderer::draw();
  }
};

}  // namespace

TEST(ParticleSystem, CountsFollowEmissionRateAndBursts) {
  struct Case {
    const char* what;
    float rate;
    std::vector<gx::ParticleBurst> bursts;
    bool looping;
    float duration;
    double at;
    size_t expected;
  };
  // The expected count is rate times emitting time plus the bursts that have come due. A rate of
  // 2.5 over 2 s gives 5, so fractions must carry from frame to frame. The 0.5 s one-shot at 10
  // per second stops at 5 although it runs for 2 s. The 1 s loop read at 2.5 s has begun cycles at
  // 0, 1 and 2 s, so its burst of 3 has fired three times: 9.
  const Case cases[] = {
      {"rate alone", 10.f, {}, false, 10.f, 1.0, 10},
      {"fractional rate carries over", 2.5f, {}, false, 10.f, 2.0, 5},
      {"burst at the start", 0.f, {{0.f, 7}}, false, 10.f, 0.05, 7},
      {"burst later, not yet", 0.f, {{0.5f, 20}}, false, 10.f, 0.4, 0},
      {"burst later, done", 0.f, {{0.5f, 20}}, false, 10.f, 0.6, 20},
      {"rate and bursts add up", 10.f, {{0.f, 5}, {0.5f, 3}}, false, 10.f, 1.0, 18},
      {"one-shot stops emitting after its cycle", 10.f, {}, false, 0.5f, 2.0, 5},
      {"a loop repeats its bursts each cycle", 0.f, {{0.f, 3}}, true, 1.f, 2.5, 9},
  };
  for (const Case& c : cases) {
    FxScene s;
    ParticleSettings set = counting();
    set.emissionRate = c.rate;
    set.bursts = c.bursts;
    set.looping = c.looping;
    set.duration = c.duration;
    ParticleSystem& ps = s.effect(set);
    s.simulate(c.at);
    EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
  }
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifeAndTheCapHolds) {
  FxScene s;
  ParticleSettings set = counting();
  set.lifetime = {0.5f, 0.5f};
  set.emissionRate = 100.f;
  set.maxParticles = 30;
  ParticleSystem& ps = s.effect(set);
  s.simulate(0.2);
  EXPECT_EQ(ps.particleCount(), 20u);
  s.simulate(0.3);
  // By now 0.5 s has passed and 100 per second would have made 50, but the cap holds the count at
  // 30.
  EXPECT_EQ(ps.particleCount(), 30u);
  ps.setEmissionRate(0.f);
  // With the rate at 0 no new particles replace the dead, and 0.6 s outlasts the 0.5 s life of the
  // youngest.
  s.simulate(0.6);
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystem, OneShotEndsAndReportsNotPlaying) {
  FxScene s;
  ParticleSettings set;
  set.duration = 0.5f;
  set.bursts = {{0.f, 5}};
  set.lifetime = {1.f, 1.f};
  set.playOnEnable = false;
  ParticleSystem& ps = s.effect(set);
  EXPECT_FALSE(ps.isPlaying());
  ps.play();
  s.simulate(0.9);  // cycle over, particles still alive
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  // Now 1.1 s after play(), past the 1 s life of the burst, so the effect counts as finished.
  s.simulate(0.2);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0u);
  // Playing a finished one-shot starts its cycle from the beginning, so the burst at time 0 fires
  // again.
  ps.play();
  s.frames(1);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 5u);
}

TEST(ParticleSystem, AFinishedOneShotCopyRemovesItself) {
  FxScene s;
  gx::Object& source = s.world().createTemplate("Boom");
  ParticleSettings set = gx::ParticlePresets::explosion();
  set.removeWhenFinished = true;
  source.add<ParticleSystem>(set);
  gx::Object& copy = s.world().instantiate(source, glm::vec3(5.f, 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  // The Ref turns false once the object is gone, while the plain reference would dangle after the
  // removal and must not be used then.
  gx::Ref<gx::Object> alive(copy);
  copy.get<ParticleSystem>()->play();
  s.simulate(1.0);
  EXPECT_TRUE(alive);
  s.simulate(3.0);
  EXPECT_FALSE(alive);
  EXPECT_EQ(s.fx.systemCount(), 0u);
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesParticles) {
  FxScene s;
  ParticleSettings set = counting();
  set.looping = true;
  set.emissionRate = 10.f;
  ParticleSystem& ps = s.effect(set);
  s.simulate(1.0);
  ps.stop();
  // An explicit stop ends the playing state at once even though particles are still alive, unlike
  // a one-shot that runs out, which plays on until its last particle dies.
  EXPECT_FALSE(ps.isPlaying());
  s.simulate(1.0);
  EXPECT_EQ(ps.particleCount(), 10u);
  // Passing true drops the living particles too, with no frame needed in between.
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystem, WorldParticlesStayBehindLocalOnesFollowAndGravityPulls) {
  FxScene s;
  ParticleSettings set = counting();
  set.bursts = {{0.f, 1}};
  set.shape = gx::EmitShape::Point;
  set.speed = {1.f, 1.f};
  ParticleSystem& world = s.effect(set, "World");
  // The same settings are edited between effects: world keeps world space, local switches to its
  // own axes, and falling goes back to world space with no speed and with gravity.
  set.space = gx::SimulationSpace::Local;
  ParticleSystem& local = s.effect(set, "Local");
  set.space = gx::SimulationSpace::World;
  set.speed = {0.f, 0.f};
  set.gravity = 1.f;
  ParticleSystem& falling = s.effect(set, "Falling");
  for (ParticleSystem* ps : {&world, &local}) ps->transform().setEulerAngles({0.f, 90.f, 0.f});  // facing east
  // One frame lets the bursts fire at the origin before the effects are moved; without it both
  // particles would start at z 50 and staying behind could not be told from following.
  s.frames(1);
  for (ParticleSystem* ps : {&world, &local}) ps->transform().setPosition({0.f, 0.f, 50.f});
  s.simulate(1.0);

  EXPECT_NEAR(world.particles()[0].position.x, 1.f, 0.03f);
  EXPECT_NEAR(world.particles()[0].position.z, 0.f, 1e-4f);
  // Local particles are kept in the effect's own axes: 1 m ahead of it, wherever it is.
  EXPECT_NEAR(local.particles()[0].position.z, 1.f, 0.03f);
  // The 90 degree turn maps the local point (0, 0, 1) to one metre along x, so z is that of the
  // moved effect, 50.
  EXPECT_NEAR(local.transform().transformPoint(local.particles()[0].position).z, 50.f, 1e-3f);
  // Falling for 1 s covers half of 9.81, about 4.9 m. The tolerance takes in the extra frame run
  // before the move and the error of stepping.
  EXPECT_NEAR(falling.particles()[0].position.y, -0.5f * 9.81f, 0.2f);
}

TEST(ParticleSystem, SimulationRunsOnGameTime) {
  FxScene s;
  ParticleSettings set = counting();
  set.emissionRate = 10.f;
  ParticleSystem& ps = s.effect(set);
  s.rt().time().setTimeScale(0.f);
  s.simulate(1.0);
  EXPECT_EQ(ps.particleCount(), 0u);
  s.rt().time().setTimeScale(0.5f);
  // 120 frames of 1/60 s are 2 s of real time, halved by the time scale, so 10 per second gives
  // 10.
  s.frames(120);  // one second of game time
  EXPECT_EQ(ps.particleCount(), 10u);
}

TEST(ParticleSystem, BadEmissionRateIsRefusedWithAWarning) {
  FxScene s;
  ParticleSystem& ps = s.effect(counting(), "Sparks");
  ps.setEmissionRate(5.f);
  ps.setEmissionRate(-1.f);
  ps.setEmissionRate(std::nanf(""));
  // The last good rate survives both a negative number and NaN, and each refusal logs its own
  // warning, hence two.
  EXPECT_EQ(ps.emissionRate(), 5.f);
  EXPECT_EQ(s.log().count("warn", "\"Sparks\"", "not a rate"), 2);
}

TEST(ParticleSystem, SwitchingTheObjectOffClearsItAndOnPlaysItAgain) {
  FxScene s;
  ParticleSettings set = counting();
  set.emissionRate = 10.f;
  ParticleSystem& ps = s.effect(set);
  s.simulate(1.0);
  ps.object().setActive(false);
  // No frame runs after switching off, so the clearing and the removal from the FxSystem must
  // happen inside setActive() itself.
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_EQ(s.fx.systemCount(), 0u);
  ps.object().setActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(s.fx.systemCount(), 1u);
}

TEST(ParticlePresets, EveryPresetShowsParticlesWithinHalfASecondAndOneShotsEnd) {
  struct Case {
    const char* name;
    ParticleSettings settings;
  };
  const Case cases[] = {
      {"hitSparks", gx::ParticlePresets::hitSparks()},
      {"blood", gx::ParticlePresets::blood()},
      {"explosion", gx::ParticlePresets::explosion()},
      {"smoke", gx::ParticlePresets::smoke()},
      {"fenceSplinters", gx::ParticlePresets::fenceSplinters()},
      {"musicNotes", gx::ParticlePresets::musicNotes()},
      {"carSpawnSparkle", gx::ParticlePresets::carSpawnSparkle()},
      {"tyreSmoke", gx::ParticlePresets::tyreSmoke()},
      {"muzzleFlash", gx::ParticlePresets::muzzleFlash()},
  };
  for (const Case& c : cases) {
    FxScene s;
    ParticleSystem& ps = s.effect(c.settings);
    // Started by hand so that the check does not depend on whether a preset plays on enable.
    ps.play();
    bool shown = false;
    // Thirty frames are half a second, and the loop stops at the first particle because a
    // short-lived effect may be empty again by the end.
    for (int frame = 0; frame < 30 && !shown; ++frame) {
      s.frames(1);
      shown = ps.particleCount() > 0;
    }
    EXPECT_TRUE(shown) << c.name;
    s.simulate(6.0);
    EXPECT_EQ(ps.isPlaying(), c.settings.looping) << c.name;
  }
}

TEST(FxSystem, HandsLiveParticlesToTheRendererAndReportsState) {
  gx::test::SceneTestContext ctx;
  auto& fx = ctx.rt().addSystem<gx::FxSystem>(ctx.rt());
  auto& visibility = ctx.rt().addSystem<gx::VisibilitySystem>(ctx.rt());
  // Registered under the Renderer interface but returned as a SeeingRenderer, so the test can read
  // what was seen.
  auto& renderer = ctx.rt().addSystemAs<gx::Renderer, SeeingRenderer>(ctx.rt(), visibility);
  ParticleSettings set = counting();
  set.bursts = {{0.f, 4}};
  set.colour = {1.f, 0.f, 0.f, 1.f};
  set.colourAtEnd = {1.f, 1.f, 1.f, 0.f};
  set.lifetime = {2.f, 2.f};
  set.size = {0.5f, 0.5f};
  set.sizeAtEnd = 3.f;
  ctx.world().create("A").add<ParticleSystem>(set);
  ctx.world().create("B").add<ParticleSystem>(set);
  ctx.simulate(1.0);
  ASSERT_EQ(renderer.seen.size(), 8u);
  EXPECT_TRUE(renderer.textured);
  // Half-way through life: colour and size halfway to their ends.
  EXPECT_NEAR(renderer.seen[0].colour.a, 0.5f, 0.02f);
  // sizeAtEnd is a factor on the starting size: 1 s into a 2 s life the factor is halfway from 1
  // to 3, so 0.5 times 2 gives 1. Alpha is likewise halfway from 1 to 0.
  EXPECT_NEAR(renderer.seen[0].size, 1.f, 0.03f);

  nlohmann::json state = ctx.rt().console().state()["fx"];
  EXPECT_EQ(state["systems"], 2);
  EXPECT_EQ(state["particles"], 8);
  EXPECT_EQ(fx.particleCount(), 8u);
}

TEST(FxSystem, EffectsLeaveTheGameRandomStreamAlone) {
  // Both scenes must start from the same random state; if the effect drew from the game's stream,
  // the next numbers would differ.
  FxScene quiet;
  FxScene busy;
  busy.effect(gx::ParticlePresets::smoke());
  quiet.simulate(1.0);
  busy.simulate(1.0);
  // Makes sure that particles were really spawned, as the comparison below would otherwise prove
  // nothing.
  EXPECT_GT(busy.fx.particleCount(), 0u);
  EXPECT_EQ(busy.rt().random().next(), quiet.rt().random().next());
}
