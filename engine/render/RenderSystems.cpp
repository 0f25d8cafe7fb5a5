/*
 * Makes sure visibility exists before the renderer, which keeps a reference to it, and reuses one
 * already added.
 */
#include "engine/render/RenderSystems.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/VisibilitySystem.h"

namespace gx {

Renderer& addRenderer(Runtime& runtime, std::function<glm::ivec2()> drawableSize) {
  auto* visibility = runtime.system<VisibilitySystem>();
  if (!visibility) visibility = &runtime.addSystem<VisibilitySystem>(runtime);
  if (drawableSize) {
    auto& gl = runtime.addSystemAs<Renderer, GlRenderer>(runtime, *visibility, std::move(drawableSize));
    // The GL renderer is returned even when unusable, so callers get a valid reference and the run
    // goes on.
    if (!gl.usable()) Log::error("renderer: the GL shaders did not build; the window stays black");
    return gl;
  }
  return runtime.addSystemAs<Renderer, NullRenderer>(runtime, *visibility);
}

}  // namespace gx
