/*
 * Checks that a controller description with one fault in it still builds into something usable.
 * Each table entry spoils a valid description of two states, which is then built, checked for its
 * logged error and run on a humanoid body. The run after the log checks is the same for every
 * entry, so no fault may touch the way from Idle to Walk.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/HumanoidRig.h"
#include "tests/engine/anim/AnimScene.h"

using gx::ConditionOp;
using gx::ParameterType;
using gx::test::AnimScene;
using gx::test::state;

// Each fault is one logged error naming it; the faulty piece is left out and the rest of the
// controller still works.
TEST(AnimatorController, AFaultInTheDescriptionIsLoggedAndTheRestWorks) {
  struct Case {
    const char* fault;
    // A piece of the expected message, not the whole text.
    const char* logged;
    std::function<void(gx::AnimatorControllerData&)> spoil;
  };
  // Needs a layer to be present, since front() on an empty vector is undefined.
  auto base = [](gx::AnimatorControllerData& d) -> gx::LayerData& { return d.layers.front(); };
  const Case cases[] = {
      {"unknown target", "no such state",
       [&](auto& d) { base(d).states[0].transitions.push_back({.to = "Nowhere", .when = {{"go"}}}); }},
      {"unknown parameter", "no parameter \"gone\"",
       [&](auto& d) { base(d).states[0].transitions.push_back({.to = "Walk", .when = {{"gone"}}}); }},
      {"greater on a bool", "does not apply",
       [&](auto& d) { base(d).states[0].transitions.push_back({.to = "Walk", .when = {{"flag", ConditionOp::Greater}}}); }},
      {"set on an int", "does not apply",
       [&](auto& d) { base(d).states[0].transitions.push_back({.to = "Walk", .when = {{"count", ConditionOp::Set}}}); }},
      {"fires every frame", "every frame", [&](auto& d) { base(d).anyState.push_back({.to = "Walk"}); }},
      {"unknown clip", "no clip \"moonwalk\"", [&](auto& d) { base(d).states[1].clip.pose = "moonwalk"; }},
      {"zero duration", "too short", [&](auto& d) { base(d).states[1].clip.duration = 0.f; }},
      {"unknown default", "no default state", [&](auto& d) { base(d).defaultState = "Sleep"; }},
      {"parameter twice", "declared twice", [&](auto& d) { d.parameters.push_back({"go", ParameterType::Float}); }},
      {"speed from a bool", "not a float parameter", [&](auto& d) { base(d).states[1].speedParameter = "flag"; }},
      {"unknown mask bone", "no bone \"Tail\"", [&](auto& d) { base(d).bones = {"Hips", "Tail"}; }},
      {"empty layer", "no states", [&](auto& d) { d.layers.push_back(gx::LayerData{.name = "Empty"}); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fault);
    AnimScene s;
    gx::AnimatorControllerData d;
    d.name = "person";
    d.rig = gx::RigKind::Humanoid;
    d.parameters = {{"go", ParameterType::Trigger}, {"flag", ParameterType::Bool}, {"count", ParameterType::Int}};
    gx::LayerData layer;
    layer.name = "Base";
    // Idle comes first, so it is also where the animator must start when the named default state
    // is unknown.
    layer.states = {state("Idle", 1.f, true, {{.to = "Walk", .when = {{"go"}}}}), state("Walk")};
    layer.states[1].clip.pose = "walk";
    d.layers = {layer};
    // The fault goes in after the layers are copied into the description; a change to the local
    // layer would no longer reach it.
    k.spoil(d);
    auto c = gx::AnimatorController::build(d);
    // The first count ties the error to this fault. The second catches follow-up errors, so a
    // fault that is reported twice or sets off another message fails.
    EXPECT_EQ(s.log().count("error", k.logged), 1) << s.log().all();
    EXPECT_EQ(s.log().count("error"), 1) << s.log().all();

    gx::Object& body = s.world().create("body");
    gx::buildHumanoidRig(s.world(), body);
    auto& a = body.add<gx::Animator>(c);
    // Two frames without a trigger show that nothing moves by itself. An any-state transition
    // without conditions, if it were kept, would already have led to Walk.
    s.frames(2);
    EXPECT_EQ(a.currentStateName(), "Idle");
    // In the case that declares "go" twice this works only if the first declaration, the trigger,
    // is the one kept.
    a.setTrigger("go");
    s.frames(2);
    EXPECT_EQ(a.currentStateName(), "Walk");
  }
}
