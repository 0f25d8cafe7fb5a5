#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "content/MenuArt.h"
#include "engine/ui/Text.h"

namespace gx {
class Button;
class Object;
class Slider;
class Toggle;
class World;
}  // namespace gx

// The menu's controls, drawn in one style: rounded shapes, one accent colour, white type.
// Positions are reference units from the parent's centre unless an anchor is given.
namespace menu_ui {

inline constexpr glm::vec4 kAccent{1.f, 0.56f, 0.18f, 1.f};
inline constexpr glm::vec4 kGreen{0.2f, 0.7f, 0.44f, 1.f};
inline constexpr glm::vec4 kCard{0.1f, 0.12f, 0.18f, 0.97f};
inline constexpr glm::vec4 kWell{0.f, 0.f, 0.f, 0.32f};
inline constexpr glm::vec4 kHint{0.64f, 0.68f, 0.76f, 1.f};
inline constexpr glm::vec4 kOff{0.3f, 0.33f, 0.4f, 1.f};

// A rounded plate; `radius` half the height makes a pill.
gx::Object& plate(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, glm::vec2 size,
                  glm::vec4 color, float radius);
gx::Text& text(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, glm::vec2 size,
               const std::string& words, float fontSize, glm::vec4 color = glm::vec4(1.f),
               gx::Text::Align align = gx::Text::Align::MiddleCenter);
// A white symbol that lets touches through to the control under it.
gx::Object& symbol(gx::World& world, gx::Object& parent, glm::vec2 position, float size, menu_art::Icon icon,
                   glm::vec4 color = glm::vec4(1.f));
gx::Button& textButton(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position,
                       glm::vec2 size, const std::string& words, glm::vec4 color, std::function<void()> onClick);
// A round button with a symbol and a caption under it, for the menu's corners.
gx::Button& roundButton(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 anchor,
                        glm::vec2 position, menu_art::Icon icon, const std::string& caption,
                        std::function<void()> onClick);
// A sliding switch: grey with the knob left when off, green with the knob right when on.
gx::Toggle& switchToggle(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position);
// A settings row `width` wide: a title and a hint on the left, a switch on the right that calls
// `changed` when a finger flips it.
gx::Toggle& switchRow(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, float width,
                      const std::string& title, const std::string& hint, std::function<void()> changed);
// A track with a filled part and a round knob, as wide as `width`.
gx::Slider& slider(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, float width,
                   float minValue, float maxValue, bool wholeNumbers);

}  // namespace menu_ui
