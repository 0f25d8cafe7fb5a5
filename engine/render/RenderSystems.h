#pragma once

#include <functional>
#include <glm/vec2.hpp>

namespace gx {

class Renderer;
class Runtime;

// Adds visibility and a renderer to the runtime, findable as gx::Renderer: the GL one when
// a drawable is given (its context current), else the null one. Visibility runs either way.
Renderer& addRenderer(Runtime& runtime, std::function<glm::ivec2()> drawableSize = nullptr);

}  // namespace gx
