/*
 * Creates interface objects under a parent and fills in their components. The button is put
 * together from the other helpers: a rect with an image, and a stretched child for its text.
 */
#include "content/UiElements.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace ui {

gx::Object& rect(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position, glm::vec2 size) {
  gx::Object& o = world.create(name, &parent);
  gx::RectTransform& r = o.add<gx::RectTransform>();
  r.sizeDelta = size;
  r.setAnchoredPosition(position);
  return o;
}

gx::Object& fullRect(gx::World& world, const std::string& name, gx::Object& parent, float margin) {
  gx::Object& o = world.create(name, &parent);
  gx::RectTransform& r = o.add<gx::RectTransform>();
  r.stretch();
  // A stretched element is its parent's size plus sizeDelta, so a margin of 10 needs 20 in each
  // direction; a negative margin insets it.
  r.sizeDelta = glm::vec2(2.f * margin);
  return o;
}

gx::UiImage& image(gx::Object& element, glm::vec4 color) {
  gx::UiImage& i = element.add<gx::UiImage>();
  i.color = color;
  return i;
}

gx::Text& label(gx::Object& element, const std::string& text, float fontSize, glm::vec4 color) {
  gx::Text& t = element.add<gx::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

gx::Button& button(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 position,
                   glm::vec2 size, const std::string& text, glm::vec4 color, std::function<void()> onClick) {
  gx::Object& o = rect(world, name, parent, position, size);
  image(o, color);
  gx::Button& b = o.add<gx::Button>();
  b.onClick.push_back(std::move(onClick));
  // The font follows the button's height: 140 units tall gives a size of 63. Long texts are not
  // shrunk to the width here.
  label(fullRect(world, "Label", o), text, size.y * 0.45f);
  return b;
}

}  // namespace ui
