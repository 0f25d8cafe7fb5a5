/*
 * Looks for HUD elements that cover each other, in each mode of play and on two screen shapes. For
 * each pairing it builds a new game, sets the screen size, switches on the controls of that mode
 * and runs two frames. Then collect turns the visible HUD tree into screen rectangles, and
 * overlaps compares them pair by pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/startup/DrivingPrefs.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// A rectangle in screen pixels, with lo at or below hi on both axes; the overlap test relies on
// that order.
struct Box {
  std::string name;
  glm::vec2 lo, hi;
};

// What a player sees or touches on the HUD: every shown picture, control or line of text,
// each counted with whatever lies inside it (a button's label, the lock over it). The
// minimap turns inside its frame, so the frame stands for it; the crosshair is one mark.
void collect(const gx::Object& o, std::vector<Box>& out) {
  // An inactive object ends the walk here, so its children are left out as well.
  if (!o.activeInHierarchy()) return;
  const auto* rect = o.get<gx::RectTransform>();
  const auto* image = o.get<gx::UiImage>();
  const auto* text = o.get<gx::Text>();
  const bool counts = (image && image->color.a > 0.f) || (text && !text->text.empty()) ||
                      o.name() == "MiniMapFrame" || o.name() == "Crosshair";
  if (rect && counts) {
    // The corners are converted to the screen first and sorted afterwards, because a turned or
    // mirrored element can swap which corner is the smaller one.
    const glm::vec2 a = rect->localToScreen(rect->rectMin()), b = rect->localToScreen(rect->rectMax());
    out.push_back({o.name(), glm::min(a, b), glm::max(a, b)});
    // Stops at the first element that counts, so a button is not reported against its own label.
    // Objects that do not count, such as plain containers, are passed through to their children.
    return;
  }
  for (const gx::Object* child : o.children()) collect(*child, out);
}

std::vector<std::string> overlaps(const gx::Object& hud) {
  std::vector<Box> boxes;
  collect(hud, boxes);
  std::vector<std::string> found;
  for (size_t i = 0; i < boxes.size(); ++i) {
    // Starts after i, so each pair is compared once and no box with itself.
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      // The shared area runs from the larger of the low corners to the smaller of the high ones.
      // Spans of 0 to 100 and 99 to 200 share exactly 1 pixel and pass; from 98 on they share 2
      // and count if the other axis overlaps too.
      const glm::vec2 lo = glm::max(boxes[i].lo, boxes[j].lo), hi = glm::min(boxes[i].hi, boxes[j].hi);
      // A pixel of shared edge is not an overlap.
      if (hi.x - lo.x > 1.f && hi.y - lo.y > 1.f) found.push_back(boxes[i].name + " / " + boxes[j].name);
    }
  }
  return found;
}

// Stores the steering scheme before the car controls are switched on, then shows the extra driving
// buttons together, the fullest state of the driving HUD.
void driveWith(UIManager& ui, SteerScheme scheme) {
  DrivingPrefs::setScheme(ui.runtime().prefs(), scheme);
  ui.FPSControls->setActive(false);
  ui.CarControls->setActive(true);
  ui.ShowDriveButton(true);
  ui.ShowNosButton(true);
  ui.backViewCamBtn->setActive(true);
}

TEST(HudLayout, NoControlOrLabelLiesOverAnotherOnAWideOrANarrowPhone) {
  struct Mode {
    const char* name;
    void (*set)(UIManager&);
  };
  const Mode modes[] = {
      {"on foot", [](UIManager&) {}},
      {"a gun in view", [](UIManager& ui) { ui.ShowWeaponBuyButton(true); }},
      {"something to grab and a door", [](UIManager& ui) {
         ui.ShowGrabButton(true);
         ui.ShowAmmoBuyButton(true);
       }},
      {"at a car door", [](UIManager& ui) { ui.ShowDriveButton(true); }},
      {"driving", [](UIManager& ui) {
         ui.FPSControls->setActive(false);
         ui.CarControls->setActive(true);
         ui.ShowDriveButton(true);
         ui.ShowNosButton(true);
         ui.backViewCamBtn->setActive(true);
       }},
      {"driving with the slider", [](UIManager& ui) { driveWith(ui, SteerScheme::Wheel); }},
      {"driving by tilt", [](UIManager& ui) { driveWith(ui, SteerScheme::Tilt); }},
  };
  // 1280 by 720 is 16:9, about 1.78; 2400 by 1080 is 20:9, about 2.22. An anchor that works on one
  // shape can push controls together on the other.
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
    for (const Mode& mode : modes) {
      SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + ", " + mode.name);
      // A new game for each mode, so controls switched on by one mode are not still showing in the
      // next.
      OnFootFixture f;
      f.rt().device().screen = screen;
      f.ui().Tutorial->setActive(false);
      mode.set(f.ui());
      f.ctx.frames(2);
      // Reports each pair without stopping, so one run lists the overlaps of all modes, with the
      // screen and mode named by the trace.
      for (const std::string& pair : overlaps(*f.ui().Hud)) ADD_FAILURE() << pair;
    }
  }
}

}  // namespace
