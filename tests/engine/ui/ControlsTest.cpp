/*
 * Drives the UI controls with simulated taps, drags, typed text and key presses, and checks both
 * their state and the handlers they call. Each test builds its own UiTestScene, adds one control
 * to a box and runs frames so that layout and input are processed. Values set from code are held
 * to the same notification rules as values set by touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/JumpButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gx::test {
namespace {

TEST(Toggle, ChangeHandlersRunWhenSetFromCodeAndWhenTapped) {
  UiTestScene s;
  Object& o = s.box("Shadows", {0, 0}, {80, 80});
  Toggle& toggle = o.add<Toggle>();
  Object& check = s.rt().world().create("Check", &o);
  toggle.checkmark = check;
  std::vector<bool> seen;
  toggle.onValueChanged.push_back([&](bool on) { seen.push_back(on); });
  s.frames();
  // The checkmark object was created active, so the toggle itself must have hidden it to match its
  // off state.
  EXPECT_FALSE(check.activeSelf());

  toggle.setIsOn(true);  // as a settings load does
  toggle.setIsOn(true);  // no change, no call
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(check.activeSelf());

  s.tap(UiTestScene::at({0, 0}));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle.isOn());

  // The silent setter skips the handlers but must still update the checkmark, or the picture would
  // disagree with isOn().
  toggle.setIsOnWithoutNotify(true);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(check.activeSelf());

  toggle.interactable = false;
  s.tap(UiTestScene::at({0, 0}));
  EXPECT_TRUE(toggle.isOn()) << "a disabled toggle ignores taps";
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Slider, DragPicksTheValueAndCodeChangesNotifyToo) {
  UiTestScene s;
  Object& o = s.box("Sensitivity", {0, 0}, {400, 40});
  Slider& slider = o.add<Slider>();
  slider.minValue = 1;
  slider.maxValue = 3;
  slider.wholeNumbers = true;
  Object& fill = s.rt().world().create("Fill", &o);
  slider.fillRect = fill.add<RectTransform>();
  std::vector<float> seen;
  slider.onValueChanged.push_back([&](float v) { seen.push_back(v); });
  // Puts the slider at its minimum without a call, so seen holds just what the drag and the later
  // setValue report.
  slider.setValueWithoutNotify(1);
  s.frames();

  s.down(UiTestScene::at({-200, 0}));  // the left end: already the minimum
  // The track runs from -200 to 200, so 60 is (60 + 200) / 400 = 0.65 along it, and 1 + 0.65 * 2 =
  // 2.3 rounds to 2.
  s.move(UiTestScene::at({60, 0}));    // 65% of the way: rounds to 2
  s.move(UiTestScene::at({900, 0}));   // beyond the right end: clamps to 3
  s.up();
  // The press at the left end left the value at 1, so it made no call.
  EXPECT_EQ(seen, (std::vector<float>{2, 3}));
  EXPECT_FLOAT_EQ(fill.get<RectTransform>()->anchorMax.x, 1.f);

  slider.setValue(2.4f);  // as a settings load does
  EXPECT_EQ(seen.back(), 2.f);
  // setValue rounds too: 2.4 becomes 2, and the fill reaches (2 - 1) / (3 - 1) = 0.5 of the track.
  EXPECT_FLOAT_EQ(fill.get<RectTransform>()->anchorMax.x, 0.5f);
}

TEST(InputField, TypedTextGoesToTheSelectedField) {
  UiTestScene s;
  Object& o = s.box("CheatInput", {0, 0}, {600, 80});
  InputField& field = o.add<InputField>();
  field.characterLimit = 6;
  Object& label = s.rt().world().create("Text", &o);
  label.add<RectTransform>().stretch();
  field.textComponent = label.add<Text>();
  std::vector<std::string> ended;
  field.onEndEdit.push_back([&](const std::string& t) { ended.push_back(t); });

  s.rt().input().textInput("ignored");  // nothing is selected yet
  s.frames();
  EXPECT_EQ(field.text(), "");

  s.tap(UiTestScene::at({0, 0}));
  EXPECT_TRUE(field.editing());
  s.rt().input().textInput("通缉abc\n");
  s.frames();
  EXPECT_EQ(field.text(), "通缉abc") << "line breaks are dropped";
  // Five characters are in the field and the limit is six, so the first of these two fits and the
  // second is dropped. In UTF-8 the text is already nine bytes long, so a byte count would have
  // refused both.
  s.rt().input().textInput("帧帧");
  s.frames();
  EXPECT_EQ(field.text(), "通缉abc帧") << "the limit counts characters, not bytes";
  s.rt().input().keyDown(Key::Backspace);
  s.frames();
  EXPECT_EQ(field.text(), "通缉abc");
  // While editing, the label shows a caret after the text; field.text() does not contain it.
  EXPECT_EQ(label.get<Text>()->text, "通缉abc|");
  s.rt().input().keyUp(Key::Backspace);
  s.rt().input().keyDown(Key::Return);
  s.frames();
  EXPECT_FALSE(field.editing());
  EXPECT_EQ(ended, std::vector<std::string>{"通缉abc"});
  s.rt().input().textInput("x");
  s.frames();
  EXPECT_EQ(field.text(), "通缉abc") << "Return ends typing into the field";

  // This tap starts a new edit, which the next tap ends. An edit that changed nothing still calls
  // onEndEdit, hence the second entry.
  s.tap(UiTestScene::at({0, 0}));
  s.tap(UiTestScene::at({0, 400}));  // elsewhere
  EXPECT_EQ(ended.size(), 2u) << "selecting something else ends the edit";
  EXPECT_FALSE(field.editing());

  field.interactable = false;
  s.tap(UiTestScene::at({0, 0}));
  s.rt().input().textInput("x");
  s.frames();
  EXPECT_EQ(field.text(), "通缉abc") << "a disabled field takes no typing";
}

TEST(JumpButton, PressRaisesTheFlagForOneSecond) {
  UiTestScene s;
  s.box("Jump", {0, 0}, {100, 100}).add<JumpButton>();
  s.down(UiTestScene::at({0, 0}));
  EXPECT_TRUE(s.rt().input().flag(JumpButton::kDeerJump));
  EXPECT_EQ(s.rt().input().axis("Jump"), 1.f);
  s.up();
  // The axis follows the finger and drops on release, while the flag runs on its own timer.
  EXPECT_EQ(s.rt().input().axis("Jump"), 0.f);
  s.frames(40);
  s.tap(UiTestScene::at({0, 0}));  // a second press restarts the second
  s.frames(50);
  // At least 90 frames have passed since the first press but about 50 since the second. The flag
  // is down 15 frames later, so a timer counted from the first press would have run out by now.
  EXPECT_TRUE(s.rt().input().flag(JumpButton::kDeerJump));
  s.frames(15);
  EXPECT_FALSE(s.rt().input().flag(JumpButton::kDeerJump));
}

}  // namespace
}  // namespace gx::test
