/*
 * Checks how a finger on the on-screen stick becomes the Horizontal and Vertical input axes and
 * the walking flag. A table of drags tests scaling, clamping and the reset on release, including
 * the knob that shows the deflection. The other tests cover who may change those shared inputs: a
 * second finger, a touch elsewhere on the screen, and a stick in another scene.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gx::test {
namespace {

struct DragCase {
  glm::vec2 finger;  // from the stick's centre, in pixels
  float horizontal, vertical;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << "finger " << c.finger.x << "," << c.finger.y; }

class StickDrag : public ::testing::TestWithParam<DragCase> {};

// The stick sits bottom-left on a 1280x720 screen, so pixels and reference units differ by
// two thirds: 100 units of range are 66.7 px.
TEST_P(StickDrag, AxesFollowTheFingerWithinTheRange) {
  UiTestScene s;
  s.rt().device().screen = {1280, 720};
  Object& o = s.box("Stick", {300, 300}, {400, 400});
  RectTransform& r = *o.get<RectTransform>();
  // Moves the anchor to the bottom-left corner, so the offset of 300 units now puts the stick's
  // centre at 200 px both ways.
  r.anchorMin = r.anchorMax = {0, 0};
  Joystick& stick = o.add<Joystick>();
  Object& knob = s.box("Knob", {0, 0}, {120, 120}, &o);
  // The knob is a child of the stick, so its anchored position is the deflection itself.
  stick.handle = knob.get<RectTransform>();
  s.frames();
  const glm::vec2 centre(200.f, 200.f);

  s.down(centre);
  EXPECT_FALSE(s.rt().input().flag(Joystick::kIsWalk)) << "a touch alone is no walk";
  // The offset is turned into units, divided by the range and limited to length 1. For example,
  // 33.3 px are 50 units and give 0.5, while (200, 200) px are 300 units each way, far past the
  // range, and give 0.7071 on both axes.
  s.move(centre + GetParam().finger);
  EXPECT_NEAR(s.rt().input().axis("Horizontal"), GetParam().horizontal, 1e-3);
  EXPECT_NEAR(s.rt().input().axis("Vertical"), GetParam().vertical, 1e-3);
  EXPECT_TRUE(s.rt().input().flag(Joystick::kIsWalk));
  // The knob follows the clamped axis, not the finger, so it stops 100 units out.
  EXPECT_NEAR(knob.get<RectTransform>()->anchoredPosition().x, GetParam().horizontal * 100.f, 1e-2);

  // Release has to clear the axes, the flag and the knob together, or the walk would go on without
  // a finger.
  s.up();
  EXPECT_EQ(s.rt().input().axis("Horizontal"), 0.f);
  EXPECT_EQ(s.rt().input().axis("Vertical"), 0.f);
  EXPECT_FALSE(s.rt().input().flag(Joystick::kIsWalk));
  EXPECT_EQ(knob.get<RectTransform>()->anchoredPosition(), glm::vec2(0.f));
}

INSTANTIATE_TEST_SUITE_P(Ui, StickDrag,
                         ::testing::Values(DragCase{{100.f / 3, 0}, 0.5f, 0},     // half the range right
                                           DragCase{{0, -200.f / 3}, 0, -1},      // the full range down
                                           DragCase{{300, 0}, 1, 0},              // far beyond: clamped
                                           DragCase{{200, 200}, 0.7071f, 0.7071f}),  // diagonal: length 1
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(Joystick, ASecondFingerCannotTakeTheStick) {
  UiTestScene s;
  s.box("Stick", {0, 0}, {400, 400}).add<Joystick>();
  s.down(UiTestScene::at({0, 0}), 0);
  s.move(UiTestScene::at({50, 0}), 0);
  // Also lands on the stick, which spans -200..200. Had this finger been followed, Vertical would
  // leave 0.
  s.down(UiTestScene::at({0, -100}), 1);
  s.move(UiTestScene::at({0, -150}), 1);
  EXPECT_FLOAT_EQ(s.rt().input().axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(s.rt().input().axis("Vertical"), 0.f);
  s.up(1);
  EXPECT_TRUE(s.rt().input().flag(Joystick::kIsWalk)) << "the holding finger is still down";
  s.up(0);
  EXPECT_FALSE(s.rt().input().flag(Joystick::kIsWalk));
}

TEST(Joystick, FingersElsewhereLeaveTheAxesAlone) {
  UiTestScene s;
  // Spans x -750..-450, well away from the touches at 400 and 500.
  Object& o = s.box("Stick", {-600, -300}, {300, 300});
  o.add<Joystick>();
  s.rt().input().setAxis("Horizontal", 0.25f);  // the keyboard's value
  s.down(UiTestScene::at({400, 0}));            // the look area
  s.move(UiTestScene::at({500, 50}));
  s.up();
  // Compared exactly: neither the move nor the release may write to an axis the stick does not
  // hold, not even a reset to 0.
  EXPECT_EQ(s.rt().input().axis("Horizontal"), 0.25f);
  EXPECT_FALSE(s.rt().input().flag(Joystick::kIsWalk));
}

TEST(Joystick, WalkingIsKeptPerRun) {
  UiTestScene walked;
  walked.box("Stick", {0, 0}, {400, 400}).add<Joystick>();
  walked.frames();
  // Both scenes are alive during the touch, so a flag shared between them would show up in this
  // one.
  UiTestScene other;
  walked.down(UiTestScene::at({0, 0}));
  walked.move(UiTestScene::at({50, 0}));
  EXPECT_TRUE(walked.rt().input().flag(Joystick::kIsWalk));
  EXPECT_FALSE(other.rt().input().flag(Joystick::kIsWalk)) << "another run's stick is not walked";
}

}  // namespace
}  // namespace gx::test

