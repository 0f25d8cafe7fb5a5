#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace gx {

// A UTF-8 label, wrapped to the element's width. Any character it shows is added to the
// font atlas on the next frame, so no text ends up as boxes.
class Text : public Graphic {
 public:
  enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                     LowerLeft, LowerCenter, LowerRight };

  std::string text;
  // Line height in reference units.
  float fontSize = 36.f;
  Align align = Align::MiddleCenter;
};

}  // namespace gx
