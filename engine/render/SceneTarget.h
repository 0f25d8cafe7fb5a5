#pragma once

#include <glm/vec2.hpp>

namespace gx {

// The off-screen picture the 3D scene is drawn into when the quality renders below the
// screen's resolution; it is stretched onto the screen before the interface goes on top.
class SceneTarget {
 public:
  ~SceneTarget();
  bool ensure(glm::ivec2 size);
  void bind() const;
  void blitToScreen(glm::ivec2 screen) const;

 private:
  void release();
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace gx
