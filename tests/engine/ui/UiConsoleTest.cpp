/*
 * Sends text commands to the console and checks that they work a slider, a toggle and a text field
 * through their own change handlers. A shared fixture builds the three controls and records what
 * the handlers report. One test covers accepted commands, the other covers refused ones, which
 * must leave no trace in those records.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

// The handlers capture this object's address, so it must not be copied or moved once built. The
// control pointers refer to components that live in the scene.
struct Controls : gx::test::UiTestScene {
  gx::Slider* slider;
  gx::Toggle* toggle;
  gx::InputField* field;
  std::vector<float> values;
  std::vector<bool> flips;
  std::vector<std::string> ended;

  Controls() {
    slider = &box("Volume", {0.f, 200.f}, {400.f, 60.f}).add<gx::Slider>();
    slider->minValue = 1.f;
    slider->maxValue = 30.f;
    slider->onValueChanged.push_back([this](float v) { values.push_back(v); });
    toggle = &box("Shadows", {0.f, 0.f}, {120.f, 60.f}).add<gx::Toggle>();
    toggle->onValueChanged.push_back([this](bool on) { flips.push_back(on); });
    gx::Object& f = box("Code", {0.f, -200.f}, {400.f, 80.f});
    field = &f.add<gx::InputField>();
    field->textComponent = element("Text", {0.f, 0.f}, {400.f, 80.f}, &f).add<gx::Text>();
    field->onEndEdit.push_back([this](const std::string& s) { ended.push_back(s); });
    // Lays the controls out before the first command has to find and reach them.
    frames();
  }
  gx::CommandResult run(const std::string& line) { return rt().console().execute(line); }
};

}  // namespace

TEST(UiConsole, SetAndTypeRunTheControlsOwnHandlers) {
  Controls c;
  EXPECT_TRUE(c.run("ui set Volume 12.5").ok);
  // The range ends at 30, so that is the value reported.
  EXPECT_TRUE(c.run("ui set Volume 99").ok) << "clamped like a drag past the end";
  EXPECT_EQ(c.values, (std::vector<float>{12.5f, 30.f}));

  EXPECT_TRUE(c.run("ui set Shadows on").ok);
  // Repeats the current state: it succeeds but reports nothing, so three commands leave two
  // entries.
  EXPECT_TRUE(c.run("ui set Shadows on").ok);
  EXPECT_TRUE(c.run("ui set Shadows 0").ok);
  EXPECT_EQ(c.flips, (std::vector<bool>{true, false})) << "only a change of state is news";

  // All words after the element's name form one text, spaces included, and the edit is finished by
  // the same command.
  gx::CommandResult typed = c.run("ui type Code big car please");
  ASSERT_TRUE(typed.ok) << typed.output;
  EXPECT_EQ(c.field->text(), "big car please");
  EXPECT_EQ(c.ended, std::vector<std::string>{"big car please"});
  EXPECT_FALSE(c.field->editing());
}

TEST(UiConsole, RefusesWhatAPlayerCouldNotReachOrMeanAndChangesNothing) {
  Controls c;
  // A veil over the slider takes the finger, as a panel on top does.
  c.box("Veil", {0.f, 200.f}, {600.f, 200.f});
  // The toggle lies outside the veil, so this alone must make its command fail.
  c.toggle->interactable = false;
  c.frames();
  struct Case {
    const char* line;
  } cases[] = {{"ui set Volume 5"},   {"ui set Shadows on"}, {"ui set Code 3"},   {"ui set Nothing 1"},
               {"ui type Volume hi"}, {"ui set"},            {"ui type Code"}};
  // The rest fail for other reasons: a control of the wrong kind, an unknown name, or a missing
  // argument.
  for (const Case& k : cases) EXPECT_FALSE(c.run(k.line).ok) << k.line;
  // Takes the veil away, leaving the malformed numbers themselves as the reason to refuse.
  c.rt().world().find("Veil")->setActive(false);
  for (const char* bad : {"ui set Volume abc", "ui set Volume nan", "ui set Volume 5x"})
    EXPECT_FALSE(c.run(bad).ok) << bad;
  // Covers both loops: no refused command may have run a handler on its way to failing.
  EXPECT_TRUE(c.values.empty());
  EXPECT_TRUE(c.flips.empty());
  EXPECT_TRUE(c.field->text().empty());
}
