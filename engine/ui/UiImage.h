#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace gx {

class Image;

// A picture (or a plain colour when it has none) stretched over the element, optionally
// filled only in part: from one side (bars) or around the centre (timers, charge rings).
class UiImage : public Graphic {
 public:
  enum class Fill { None, Horizontal, Radial };
  // The renderer's pixels; none draws the plain colour.
  std::shared_ptr<const Image> picture;
  Fill fill = Fill::None;
  float fillAmount = 1.f;
  // Horizontal: 0 grows from the left, 1 from the right. Radial: where the sweep starts,
  // 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Rounds the corners of an unfilled image, in reference units; pills use half the height.
  float cornerRadius = 0.f;
};

}  // namespace gx
