/*
 * Resets the numbers on each draw and refills those known without drawing; the picture is built
 * only when a capture is waiting.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/VisibilitySystem.h"

namespace gx {

void NullRenderer::draw() {
  stats_ = {};
  stats_.frameMs = measureFrameMs();
  stats_.visibleRenderers = visibility_.visibleCount();
  stats_.cameras = static_cast<int>(visibility_.views().size());
  if (capturePending()) finishCaptures(Image(runtime_.device().screen, glm::vec4(environment_.skyHorizon, 1.f)));
}

}  // namespace gx
