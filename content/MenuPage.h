#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace gx {
class Object;
class Slider;
class World;
}  // namespace gx

class SliderReadout;

// The parts the menu's settings pages are made of, so that every page is laid out alike.
// Positions are reference units from the card's centre.
namespace menu_ui {

// A settings page over the page it opens from: a veil that takes every touch while it is
// open, the card, the title along the card's inner left edge `inner`, and a close button
// named `closeName` in the card's top right corner.
struct Page {
  gx::Object& panel;
  gx::Object& card;
};
Page page(gx::World& world, gx::Object& menu, const std::string& name, glm::vec2 cardSize, float inner,
          float titleWidth, const std::string& title, const std::string& closeName, std::function<void()> close);

// A faint line on the card that lets touches through.
void line(gx::World& world, const std::string& name, gx::Object& card, glm::vec2 position, glm::vec2 size);

// The type of a row's title and of the hint under it.
struct RowType {
  float title = 44.f;
  float hint = 28.f;
};

// A row `width` wide centred at `position`: its title on the left, the hint under it when
// there is one.
gx::Object& heading(gx::World& world, const std::string& name, gx::Object& card, glm::vec2 position, float width,
                    const std::string& title, const std::string* hint, RowType type = {});

// A heading with the slider's value on its right and the slider `below` it.
struct SliderRow {
  gx::Slider& slider;
  SliderReadout& readout;
};
SliderRow sliderRow(gx::World& world, const std::string& name, gx::Object& card, glm::vec2 position, float width,
                    const std::string& title, const std::string* hint, const std::string& sliderName, float below,
                    glm::vec2 range, bool wholeNumbers, RowType type = {});

}  // namespace menu_ui
