/*
 * Checks when clip events fire and which component they call. A controller with a single clip
 * carries the events, and a sink on the same object as the animator counts the calls. Event times
 * are fractions of the clip's length, so the expected counts follow from how often the simulated
 * time crosses them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimScene.h"

using gx::test::AnimScene;
using gx::test::controller;
using gx::test::EventSink;
using gx::test::state;

namespace {
std::shared_ptr<const gx::AnimatorController> clipWith(float duration, bool loop, std::vector<gx::ClipEventData> events) {
  auto st = state("Clip", duration, loop);
  st.clip.events = std::move(events);
  return controller({}, {st});
}

struct Rigged {
  // Both members refer to components in the scene's world, so the scene has to outlive this pair.
  EventSink& sink;
  gx::Animator& animator;
};

// No frame is stepped here, so the caller sees the events from the very first update on.
Rigged make(AnimScene& s, const std::shared_ptr<const gx::AnimatorController>& c) {
  gx::Object& o = s.world().create("weapon");
  auto& sink = o.add<EventSink>();
  auto& a = o.add<gx::Animator>(c);
  return {sink, a};
}
}  // namespace

TEST(ClipEvents, CallTheOwnersOperationOncePerLoopWithTheirArgument) {
  AnimScene s;
  auto r = make(s, clipWith(0.5f, true, {{.time = 1.f, .operation = "PlayShot"}, {0.25f, "StopAgent", "true"}}));
  // 2.1 s are 4.2 loops of 0.5 s. The end is crossed at 0.5, 1, 1.5 and 2 s, and the quarter point
  // at 0.125 s and then every 0.5 s, the fifth time only at 2.125 s.
  s.simulate(2.1);
  EXPECT_EQ(r.sink.shots, 4);
  EXPECT_THAT(r.sink.stops, testing::ElementsAre("true", "true", "true", "true"));
}

TEST(ClipEvents, ALargeFrameStepFiresEachLoopItCrosses) {
  AnimScene s;
  auto r = make(s, clipWith(0.1f, true, {{.time = 0.5f, .operation = "PlayShot"}}));
  s.frames(1);
  // Drops anything the first frame may have fired, so that only the large step is counted.
  r.sink.shots = 0;
  // 0.3 s cross the middle of the 0.1 s clip three times.
  s.rt().frame(0.3f);
  EXPECT_EQ(r.sink.shots, 3);
  // A stall is capped, not replayed as a burst of shots.
  auto stall = make(s, clipWith(0.01f, true, {{.time = 0.5f, .operation = "PlayShot"}}));
  s.frames(1);
  stall.sink.shots = 0;
  // One second spans 100 loops of this clip, but only four calls may come through.
  s.rt().frame(1.f);
  EXPECT_EQ(stall.sink.shots, 4);
}

TEST(ClipEvents, AOneShotClipFiresItsStartAndEndOnceHoweverLongItStays) {
  AnimScene s;
  auto r = make(s, clipWith(0.5f, false, {{.time = 0.f, .operation = "StopAgent", .argument = "1"}, {1.f, "PlayShot", {}}}));
  s.simulate(0.1);
  EXPECT_THAT(r.sink.stops, testing::ElementsAre("1"));
  EXPECT_EQ(r.sink.shots, 0);
  // The clip ended at 0.5 s and the state stays on it, yet neither event may fire again.
  s.simulate(2.0);
  EXPECT_THAT(r.sink.stops, testing::ElementsAre("1"));
  EXPECT_EQ(r.sink.shots, 1);
}

TEST(ClipEvents, AnUnknownOperationIsLoggedAtLoadAndTheOthersStillFire) {
  AnimScene s;
  auto r = make(s, clipWith(0.5f, true,
                            {{.time = 0.5f, .operation = "LoadMagazin"}, {0.5f, "PlayShot", "now"}, {0.7f, "PlayShot", {}}}));
  s.frames(1);
  EXPECT_EQ(s.log().count("error", "\"LoadMagazin\"", "no component"), 1) << s.log().all();
  EXPECT_EQ(s.log().count("error", "PlayShot", "takes no text"), 1) << s.log().all();
  s.simulate(1.0);
  EXPECT_EQ(r.sink.shots, 2) << "the event with a valid call still fires every loop";
  EXPECT_EQ(s.log().count("error", "LoadMagazin"), 1) << "logged at load, not per loop";
}

TEST(ClipEvents, CopiesOfATemplateCallTheirOwnComponents) {
  AnimScene s;
  gx::Object& t = s.world().createTemplate("person");
  auto& original = t.add<EventSink>();
  t.add<gx::Animator>(clipWith(0.5f, true, {{.time = 0.5f, .operation = "PlayShot"}}));
  gx::Object& one = s.world().instantiate(t);
  gx::Object& two = s.world().instantiate(t);
  s.simulate(1.1);
  EXPECT_EQ(one.get<EventSink>()->shots, 2);
  EXPECT_EQ(two.get<EventSink>()->shots, 2);
  // The template's own sink stays at 0, so the copies' events must not remain bound to the
  // component they were copied from.
  EXPECT_EQ(original.shots, 0);
}
