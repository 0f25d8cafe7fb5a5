#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/Text.h"

namespace gx {

class Object;
class UiImage;

// The two parts most elements are made of. A label lets touches through to what lies under
// it; an image is what a touch lands on.
Text& uiLabel(Object& o, const std::string& text, float size, glm::vec4 colour = glm::vec4(1.f),
              Text::Align align = Text::Align::MiddleCenter);
UiImage& uiImage(Object& o, glm::vec4 colour, float corner = 0.f);

}  // namespace gx
