/*
 * Drives touches through the interface and checks what the elements receive. The tests press, move
 * and lift a finger on a scene, then compare an event log, a button's state or the selected
 * element. They cover how the pressed element keeps a touch while hover moves on, when a release
 * counts as a click, and how selection follows presses. The last two reach handlers by name:
 * operations bound to a button, and a tap given as a console command.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OperationBinding.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gx::test {
namespace {

// Records every event on an element as "<kind> <element>".
void record(Object& o, std::vector<std::string>& log) {
  auto& ev = o.add<PointerEvents>();
  // The name is copied into every handler, while the log is captured by reference and must still
  // exist whenever an event fires.
  std::string n = o.name();
  ev.enter.push_back([&log, n](const PointerEvent&) { log.push_back("enter " + n); });
  ev.exit.push_back([&log, n](const PointerEvent&) { log.push_back("exit " + n); });
  ev.down.push_back([&log, n](const PointerEvent&) { log.push_back("down " + n); });
  ev.up.push_back([&log, n](const PointerEvent&) { log.push_back("up " + n); });
  ev.click.push_back([&log, n](const PointerEvent&) { log.push_back("click " + n); });
  ev.drag.push_back([&log, n](const PointerEvent&) { log.push_back("drag " + n); });
}

// A spans x -250..-150 and B 150..250, so one move leaves A and enters B. The log is compared as a
// whole because the order counts too: A's drag comes before the change of hover, and the release
// before the final exit.
TEST(PointerEvents, PressTargetKeepsTheTouchAndHoverFollowsTheFinger) {
  UiTestScene s;
  std::vector<std::string> log;
  record(s.box("A", {-200, 0}, {100, 100}), log);
  record(s.box("B", {200, 0}, {100, 100}), log);

  s.down(UiTestScene::at({-200, 0}));
  s.move(UiTestScene::at({200, 0}));
  s.up();
  // The drag and the release go to A, where the finger went down; lifting over B is no click.
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "down A", "drag A", "exit A", "enter B", "up A", "exit B"}));

  log.clear();
  // Pressed and lifted on the same element, so a click follows the release; the exit comes last
  // because a lifted finger hovers over nothing.
  s.tap(UiTestScene::at({200, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"enter B", "down B", "up B", "click B", "exit B"}));
}

TEST(PointerEvents, AControlHiddenUnderTheFingerIsLetGoAtOnceAndOnlyOnce) {
  UiTestScene s;
  std::vector<std::string> log;
  Object& pedal = s.box("Pedal", {0, 0}, {200, 200});
  record(pedal, log);
  s.down(UiTestScene::at({0, 0}));
  pedal.setActive(false);
  // Hiding the pedal must produce its release by the end of this frame, with the finger still down
  // and without a click.
  s.frames();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Pedal", "down Pedal", "up Pedal"}));
  // Shown again under the same finger, it is not pressed until a new touch lands on it.
  pedal.setActive(true);
  // Adds the pending exit but no second release, as the press already ended when the pedal was
  // hidden.
  s.up();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Pedal", "down Pedal", "up Pedal", "exit Pedal"}));
}

TEST(PointerEvents, TouchOnALabelReachesTheButtonBeneathIt) {
  UiTestScene s;
  Object& button = s.box("Buy", {0, 0}, {300, 100});
  int clicks = 0;
  button.add<Button>().onClick.push_back([&] { ++clicks; });
  Object& label = s.rt().world().create("Label", &button);
  // Stretched over the whole button, so the tap at the centre lands on the label as well, which
  // has no click handler of its own.
  label.add<RectTransform>().stretch();
  label.add<Text>().text = "购买";

  s.tap(UiTestScene::at({0, 0}));
  EXPECT_EQ(clicks, 1);
  // The selection is the button that took the press, not the label on top of it.
  EXPECT_EQ(s.ui().selectedName(), "Buy");
}

TEST(PointerEvents, ButtonPressedUntilTheFingerLiftsAndClicksOnlyOverItself) {
  UiTestScene s;
  Object& fire = s.box("Fire", {0, 0}, {200, 200});
  Button& button = fire.add<Button>();
  int clicks = 0;
  button.onClick.push_back([&] { ++clicks; });

  s.down(UiTestScene::at({0, 0}));
  EXPECT_TRUE(button.pressed());
  // Far outside the button's -100..100, so the release that follows ends the press without a
  // click.
  s.move(UiTestScene::at({600, 0}));
  EXPECT_TRUE(button.pressed()) << "sliding off does not release";
  s.up();
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks, 0);

  button.interactable = false;
  s.tap(UiTestScene::at({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.pressed());

  // Switched back on so that the group added next is the one thing that can block the tap.
  button.interactable = true;
  fire.add<CanvasGroup>().interactable = false;
  s.tap(UiTestScene::at({0, 0}));
  EXPECT_EQ(clicks, 0) << "a non-interactable group disables the controls in it";
}

TEST(PointerEvents, SelectedIsTheLastElementPressed) {
  UiTestScene s;
  std::string seenInClick;
  Object& gun = s.box("AK47", {-300, 0}, {100, 100});
  // Reads the selection while the click is being handled, which works because the press has
  // already set it.
  gun.add<Button>().onClick.push_back([&] { seenInClick = s.ui().selectedName(); });
  s.box("Pistol", {300, 0}, {100, 100}).add<Button>();
  s.box("Backdrop", {0, 300}, {100, 100});  // a picture with no control

  EXPECT_EQ(s.ui().selected(), nullptr);
  s.tap(UiTestScene::at({-300, 0}));
  EXPECT_EQ(seenInClick, "AK47") << "the shop reads the pressed button's name in its click handler";
  s.down(UiTestScene::at({300, 0}));
  EXPECT_EQ(s.ui().selectedName(), "Pistol");
  s.up();
  EXPECT_EQ(s.ui().selectedName(), "Pistol") << "lifting keeps the selection";
  s.tap(UiTestScene::at({0, 300}));
  EXPECT_EQ(s.ui().selected(), nullptr) << "a press on something that takes no touches selects nothing";
  // The console state reports no selection as an empty string, not as a missing entry.
  EXPECT_EQ(s.rt().console().state()["ui"]["selected"], "");
}

// A manager with one operation, as scene data binds buttons to.
class MapScreen : public Component {
 public:
  // Registers the method under the string that bindOperation looks up.
  static void defineOperations(Operations<MapScreen>& ops) { ops.add("ShowMap", &MapScreen::ShowMap); }
  void ShowMap() { ++shown; }
  int shown = 0;
};

TEST(PointerEvents, ButtonsCallOperationsByName) {
  UiTestScene s;
  Object& manager = s.rt().world().create("UIManager");
  MapScreen& map = manager.add<MapScreen>();
  Button& button = s.box("MapButton", {0, 0}, {100, 100}).add<Button>();
  button.onClick.push_back(bindOperation(map, "ShowMap"));
  // The failed binding still goes into the list, so the tap below also shows that it does not
  // disturb the good one.
  button.onClick.push_back(bindOperation(map, "ShowMapp"));
  EXPECT_EQ(s.log().count("error", "ShowMapp"), 1) << "a misspelt name fails when bound";

  s.tap(UiTestScene::at({0, 0}));
  EXPECT_EQ(map.shown, 1);
  // The button keeps both handlers after this, but the reference to the map screen is dead and
  // must not be read again.
  s.rt().world().destroy(manager);
  s.frames();
  s.tap(UiTestScene::at({0, 0}));  // the manager is gone: nothing to call, nothing breaks
}

TEST(PointerEvents, ConsoleTapHitsTheNamedElement) {
  UiTestScene s;
  int clicks = 0;
  s.box("Drive", {400, -300}, {120, 120}).add<Button>().onClick.push_back([&] { ++clicks; });
  // Lays the button out first, so the command has a position to tap.
  s.frames();
  ASSERT_TRUE(s.rt().console().execute("ui tap Drive").ok);
  // Runs before the count is read, giving the tap's press and release time to go through.
  s.frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(s.rt().console().execute("ui tap Nowhere").ok);
}

}  // namespace
}  // namespace gx::test
