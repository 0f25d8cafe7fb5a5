#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace gx {
class Button;
class Object;
class Text;
class UiImage;
class World;
}  // namespace gx

// Small builders for interface elements in scene code; positions and sizes are reference
// units (1920x1080) from the parent's centre unless the anchors are changed afterwards.
namespace ui {

gx::Object& rect(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, glm::vec2 size);
// Covers the parent, grown by `margin` on every side.
gx::Object& fullRect(gx::World& world, const std::string& name, gx::Object& parent, float margin = 0.f);
gx::UiImage& image(gx::Object& element, glm::vec4 color);
gx::Text& label(gx::Object& element, const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1.f));
// A coloured button with a centred label; the handler runs on each tap.
gx::Button& button(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position,
                   glm::vec2 size, const std::string& text, glm::vec4 color, std::function<void()> onClick);

}  // namespace ui
