/*
 * Lays out the parts shared by the menu's settings pages: the page itself, thin lines, headings
 * and slider rows. page() comes first and yields the card on which the others are placed, and
 * sliderRow() builds on heading(). Nothing is kept here: callers get references to the new objects
 * and do their own wiring.
 */
#include "content/MenuPage.h"

#include "content/MenuWidgets.h"
#include "content/SliderReadout.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

namespace menu_ui {

using Align = gx::Text::Align;

// The page is left visible, so the caller hides it when its contents are done. `close` runs when
// the corner button is clicked.
Page page(gx::World& world, gx::Object& menu, const std::string& name, glm::vec2 cardSize, float inner,
          float titleWidth, const std::string& title, const std::string& closeName, std::function<void()> close) {
  gx::Object& panel = ui::fullRect(world, name, menu);
  ui::image(panel, {0.f, 0.f, 0.02f, 0.62f});
  gx::Object& card = plate(world, name + "Card", panel, {0.f, 0.f}, cardSize, kCard, 40.f);
  // The title and the close button share a line 75 below the card's top.
  const float top = cardSize.y * 0.5f - 75.f;
  // Text is placed by its centre, so half its width is added to make it start at `inner`: -720 +
  // 300 = -420 for a title 600 wide.
  text(world, "Title", card, {inner + titleWidth * 0.5f, top}, {titleWidth, 80.f}, title, 60.f, glm::vec4(1.f),
       Align::MiddleLeft);
  // A corner radius of 46 on a 92-unit square makes a circle.
  gx::Object& button = plate(world, closeName, card, {cardSize.x * 0.5f - 80.f, top}, glm::vec2(92.f),
                             {1.f, 1.f, 1.f, 0.08f}, 46.f);
  button.add<gx::Button>().onClick.push_back(std::move(close));
  symbol(world, button, {0.f, 0.f}, 46.f, menu_art::Icon::Close);
  return {panel, card};
}

void line(gx::World& world, const std::string& name, gx::Object& card, glm::vec2 position, glm::vec2 size) {
  // With the raycast target left on, the line would take touches meant for what lies behind it.
  plate(world, name, card, position, size, {1.f, 1.f, 1.f, 0.08f}, 0.f).get<gx::UiImage>()->raycastTarget = false;
}

gx::Object& heading(gx::World& world, const std::string& name, gx::Object& card, glm::vec2 position, float width,
                    const std::string& title, const std::string* hint, RowType type) {
  gx::Object& row = ui::rect(world, name, card, position, {width, 60.f});
  text(world, "Label", row, {0.f, 0.f}, {width, 60.f}, title, type.title, glm::vec4(1.f), Align::MiddleLeft);
  // Dropped by the title's type size, so larger titles push their hint further down. It hangs
  // below the row's own 60 units.
  if (hint) text(world, "Hint", row, {0.f, -type.title}, {width, 36.f}, *hint, type.hint, kHint, Align::MiddleLeft);
  return row;
}

SliderRow sliderRow(gx::World& world, const std::string& name, gx::Object& card, glm::vec2 position, float width,
                    const std::string& title, const std::string* hint, const std::string& sliderName, float below,
                    glm::vec2 range, bool wholeNumbers, RowType type) {
  gx::Object& row = heading(world, name, card, position, width, title, hint, type);
  // As wide as the row and aligned right, so it shares the title's line; a long title can run into
  // it.
  gx::Text& value = text(world, "Value", row, {0.f, 0.f}, {width, 60.f}, "", type.title, kAccent, Align::MiddleRight);
  // A child of the card, not of the row, so moving or hiding the row later leaves the slider where
  // it is.
  gx::Slider& s = slider(world, sliderName, card, position - glm::vec2(0.f, below), width, range.x, range.y, wholeNumbers);
  auto& readout = row.add<SliderReadout>();
  readout.slider = s;
  readout.label = value;
  // The readout is returned too, so that a caller can change its format and pattern.
  return {s, readout};
}

}  // namespace menu_ui
