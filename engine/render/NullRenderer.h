#pragma once

#include "engine/render/Renderer.h"

namespace gx {

// Draws nothing. A capture saves a plain picture of the sky's horizon colour at the screen's
// size, so the code that waits for the file carries on headless.
class NullRenderer : public Renderer {
 public:
  using Renderer::Renderer;
  void draw() override;
};

}  // namespace gx
