/*
 * Adds a Text or UiImage to an existing object and returns it for further changes; only the label
 * switches off its raycast target.
 */
#include "engine/ui/ElementParts.h"

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"

namespace gx {

Text& uiLabel(Object& o, const std::string& text, float size, glm::vec4 colour, Text::Align align) {
  auto& t = o.add<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = colour;
  t.align = align;
  t.raycastTarget = false;
  return t;
}

UiImage& uiImage(Object& o, glm::vec4 colour, float corner) {
  auto& i = o.add<UiImage>();
  i.color = colour;
  i.cornerRadius = corner;
  return i;
}

}  // namespace gx
