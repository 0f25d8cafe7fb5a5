#pragma once

#include "engine/core/Component.h"

namespace gx {

// Clips everything below the element to the element's rectangle on screen, for drawing and
// for touches: a picture panned or turned inside a frame never spills over the frame.
// A turned element clips to the box around it on screen.
class RectMask : public Component {};

}  // namespace gx
