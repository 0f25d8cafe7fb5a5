/*
 * Makes the menu's shared controls out of rectangles, rounded images and text. The small pieces,
 * plate, text and symbol, are combined into buttons, switches and sliders. One rule runs through
 * them: the outer object of a control takes the touch, and decorations inside it have
 * raycastTarget off so they do not block it. Callers also rely on the names and order of the
 * children made here.
 */
#include "content/MenuWidgets.h"

#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace menu_ui {

gx::Object& plate(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, glm::vec2 size,
                  glm::vec4 color, float radius) {
  gx::Object& o = ui::rect(world, name, parent, position, size);
  ui::image(o, color).cornerRadius = radius;
  return o;
}

// Text never takes touches, so a label can cover a whole button without swallowing its taps.
gx::Text& text(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, glm::vec2 size,
               const std::string& words, float fontSize, glm::vec4 color, gx::Text::Align align) {
  gx::Text& t = ui::label(ui::rect(world, name, parent, position, size), words, fontSize, color);
  t.align = align;
  t.raycastTarget = false;
  return t;
}

gx::Object& symbol(gx::World& world, gx::Object& parent, glm::vec2 position, float size, menu_art::Icon icon,
                   glm::vec4 color) {
  gx::Object& o = ui::rect(world, "Icon", parent, position, glm::vec2(size));
  auto& image = ui::image(o, color);
  image.picture = menu_art::icon(icon);
  image.raycastTarget = false;
  return o;
}

// Corner radius and type size follow the height: a button 150 high gets a radius of 75, which
// makes a pill, and type of 63. The label must stay the first child and keep the name "Label",
// since callers find it both ways.
gx::Button& textButton(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position,
                       glm::vec2 size, const std::string& words, glm::vec4 color, std::function<void()> onClick) {
  gx::Object& o = plate(world, name, parent, position, size, color, size.y * 0.5f);
  auto& b = o.add<gx::Button>();
  b.onClick.push_back(std::move(onClick));
  text(world, "Label", o, {0.f, 0.f}, size, words, size.y * 0.42f);
  return b;
}

gx::Button& roundButton(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 anchor,
                        glm::vec2 position, menu_art::Icon icon, const std::string& caption,
                        std::function<void()> onClick) {
  // The radius is 52 and the caption, 40 high, is centred 84 below, so it starts at 64 and leaves
  // a gap of 12 under the circle.
  constexpr float kSize = 104.f;
  gx::Object& o = gx::anchoredRect(world, name, parent, anchor, position, glm::vec2(kSize));
  ui::image(o, {0.03f, 0.05f, 0.1f, 0.55f}).cornerRadius = kSize * 0.5f;
  auto& b = o.add<gx::Button>();
  // Stored even when empty, so a caller that passes no handler must replace the list before the
  // button can be tapped.
  b.onClick.push_back(std::move(onClick));
  symbol(world, o, {0.f, 0.f}, 60.f, icon);
  text(world, "Caption", o, {0.f, -84.f}, {180.f, 40.f}, caption, 30.f);
  return b;
}

gx::Toggle& switchToggle(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position) {
  const glm::vec2 size{128.f, 70.f};
  // The knob's centre moves (128 - 70) / 2 = 29 to either side. With half a knob, 28, it reaches
  // 57 of the track's 64, a margin of 7 that equals the one above and below.
  const float knob = 56.f, travel = (size.x - size.y) * 0.5f;
  gx::Object& track = plate(world, name, parent, position, size, kOff, size.y * 0.5f);
  auto& toggle = track.add<gx::Toggle>();
  plate(world, "KnobOff", track, {-travel, 0.f}, glm::vec2(knob), glm::vec4(0.92f, 0.93f, 0.95f, 1.f), knob * 0.5f)
      .get<gx::UiImage>()
      ->raycastTarget = false;
  // The "on" look is a complete second switch, green with its own knob, laid over the grey one.
  // Showing or hiding this single object changes the whole picture, which is why it serves as the
  // toggle's checkmark.
  gx::Object& on = plate(world, "On", track, {0.f, 0.f}, size, kGreen, size.y * 0.5f);
  on.get<gx::UiImage>()->raycastTarget = false;
  plate(world, "Knob", on, {travel, 0.f}, glm::vec2(knob), glm::vec4(1.f), knob * 0.5f).get<gx::UiImage>()->raycastTarget =
      false;
  toggle.checkmark = on;
  on.setActive(false);
  return toggle;
}

gx::Toggle& switchRow(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, float width,
                      const std::string& title, const std::string& hint, std::function<void()> changed) {
  gx::Object& row = ui::rect(world, name, parent, position, {width, 130.f});
  plate(world, "Back", row, {0.f, 0.f}, {width, 130.f}, {1.f, 1.f, 1.f, 0.04f}, 24.f).get<gx::UiImage>()->raycastTarget =
      false;
  text(world, "Label", row, {-40.f, 20.f}, {width - 130.f, 54.f}, title, 42.f, glm::vec4(1.f), gx::Text::Align::MiddleLeft);
  text(world, "Hint", row, {-40.f, -26.f}, {width - 130.f, 36.f}, hint, 27.f, kHint, gx::Text::Align::MiddleLeft);
  // Placed from the row's right edge: at a width of 610 the centre is at 215 and the switch ends
  // at 279, 26 short of the edge. The name derives from the row's, so "Fps" gives "FpsToggle".
  gx::Toggle& toggle = switchToggle(world, name + "Toggle", row, {width * 0.5f - 90.f, 0.f});
  // Called without a check, so `changed` must not be empty.
  toggle.onValueChanged.push_back([changed = std::move(changed)](bool) { changed(); });
  return toggle;
}

gx::Slider& slider(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, float width,
                   float minValue, float maxValue, bool wholeNumbers) {
  constexpr float kTouch = 84.f, kTrack = 14.f, kKnob = 54.f;
  // The whole strip takes the finger, not only the thin track.
  gx::Object& o = ui::rect(world, name, parent, position, {width, kTouch});
  // Invisible, but it makes the full height of 84 touchable, against 14 for the track.
  ui::image(o, glm::vec4(0.f));
  plate(world, "Track", o, {0.f, 0.f}, {width, kTrack}, kOff, kTrack * 0.5f).get<gx::UiImage>()->raycastTarget = false;
  gx::Object& fill = world.create("Fill", &o);
  auto& fillRect = fill.add<gx::RectTransform>();
  // Both anchors are on the left edge and the width starts at 0, so the fill has no length until
  // the Slider sizes it through fillRect.
  fillRect.anchorMin = {0.f, 0.5f};
  fillRect.anchorMax = {0.f, 0.5f};
  fillRect.sizeDelta = {0.f, kTrack};
  auto& fillImage = ui::image(fill, kAccent);
  fillImage.cornerRadius = kTrack * 0.5f;
  fillImage.raycastTarget = false;
  // Created after the fill so the knob lies over its end.
  gx::Object& handle = world.create("Handle", &o);
  auto& handleRect = handle.add<gx::RectTransform>();
  handleRect.anchorMin = handleRect.anchorMax = {0.f, 0.5f};
  handleRect.sizeDelta = glm::vec2(kKnob);
  auto& knob = ui::image(handle, glm::vec4(1.f));
  knob.cornerRadius = kKnob * 0.5f;
  knob.raycastTarget = false;
  // Sits on the strip that takes the touch. The range and the two rectangles are set before the
  // slider is returned, so callers need only add their handler.
  auto& s = o.add<gx::Slider>();
  s.minValue = minValue;
  s.maxValue = maxValue;
  s.wholeNumbers = wholeNumbers;
  s.fillRect = fillRect;
  s.handleRect = handleRect;
  return s;
}

}  // namespace menu_ui
