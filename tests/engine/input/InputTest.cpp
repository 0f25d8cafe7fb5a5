/*
 * Checks how raw touch, key and axis input turns into per-frame state. Touch and key events are
 * gathered as they arrive and become visible at the next beginFrame(), which also moves touches on
 * from one phase to the next. Queries therefore follow a beginFrame(), while axes are read back
 * directly after being set.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using gx::Input;
using gx::Key;
using gx::TouchPhase;

TEST(Input, TouchPhasesAcrossFramesIncludingATapWithinOneFrame) {
  Input in;
  in.touchDown(1, {100.f, 200.f});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  in.touchMove(1, {110.f, 195.f});
  in.beginFrame();
  EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.touchById(1)->deltaPosition, glm::vec2(10.f, -5.f));
  in.beginFrame();
  EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Stationary);
  in.touchUp(1);
  in.beginFrame();
  EXPECT_EQ(in.touchById(1)->phase, TouchPhase::Ended);
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);

  // A tap shorter than a frame is still seen as a press, then a release.
  in.touchDown(2, {5.f, 5.f});
  // Down and up fall between the same two frames, so the release is held back by one frame and the
  // press is not lost.
  in.touchUp(2);
  in.beginFrame();
  EXPECT_EQ(in.touchById(2)->phase, TouchPhase::Began);
  in.beginFrame();
  EXPECT_EQ(in.touchById(2)->phase, TouchPhase::Ended);
  in.beginFrame();
  EXPECT_EQ(in.touchById(2), nullptr);
}

TEST(Input, KeysPressedThisFrameHeldAndBack) {
  Input in;
  in.keyDown(Key::Q);
  in.beginFrame();
  EXPECT_TRUE(in.keyPressedThisFrame(Key::Q));
  EXPECT_TRUE(in.keyHeld(Key::Q));
  in.beginFrame();
  EXPECT_FALSE(in.keyPressedThisFrame(Key::Q)) << "a press is reported in one frame only";
  EXPECT_TRUE(in.keyHeld(Key::Q));
  in.keyUp(Key::Q);
  in.keyDown(Key::Escape);
  in.keyUp(Key::Escape);
  in.beginFrame();
  EXPECT_TRUE(in.keyReleasedThisFrame(Key::Q));
  EXPECT_TRUE(in.backPressed());
  // A key tapped within one frame counts as pressed but no longer as held, and Escape serves as
  // the back button.
  EXPECT_FALSE(in.keyHeld(Key::Escape));
  EXPECT_EQ(gx::keyFromName("ESC"), Key::Escape);
  EXPECT_EQ(gx::keyFromName("~"), Key::Backquote);
  EXPECT_FALSE(gx::keyFromName("hyper").has_value());
}

TEST(Input, AxesAreClampedAndUnknownAxesReadZero) {
  Input in;
  in.setAxis("Horizontal", 3.f);
  in.setAxis("Vertical", -0.25f);
  // 3 is cut to the upper limit of 1, while -0.25 is in range and passes unchanged.
  EXPECT_EQ(in.axis("Horizontal"), 1.f);
  EXPECT_EQ(in.axis("Vertical"), -0.25f);
  EXPECT_EQ(in.axis("Mouse X"), 0.f);
}
