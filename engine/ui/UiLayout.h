#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace gx {

class Canvas;
class Graphic;
class Object;
class Selectable;

// One graphic of the interface, where and how it is drawn this frame.
struct UiNode {
  Object* object = nullptr;
  Graphic* graphic = nullptr;
  // Tints the graphic: the control on the same object, if any.
  const Selectable* selectable = nullptr;
  glm::mat3 toScreen{1.f};
  glm::vec2 rectMin{0.f};
  glm::vec2 rectMax{0.f};
  // Product of the group opacities above and on the object.
  float alpha = 1.f;
  bool blocksRaycasts = true;
  // Screen pixels (x0, y0, x1, y1, origin bottom left) outside which the graphic is cut
  // away, for drawing and touches: the masks above it, or the whole plane.
  glm::vec4 clip{-kNoClip, -kNoClip, kNoClip, kNoClip};
  static constexpr float kNoClip = 1e7f;
};

// Lays out every active element of the canvases and lists their graphics in draw order:
// canvases by sort order, each tree parents first, children in order.
class UiLayout {
 public:
  void build(const std::vector<Canvas*>& canvases, glm::vec2 screen);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // The top-most graphic under the point that takes touches, or null.
  Object* hitTest(glm::vec2 screen) const;

 private:
  struct Frame {
    glm::mat3 toScreen;
    glm::vec2 rectMin, rectMax;
    float alpha;
    bool blocksRaycasts;
    glm::vec4 clip;
  };
  void visit(Object& object, const Frame& parent, bool isCanvasRoot);

  std::vector<UiNode> nodes_;
};

}  // namespace gx
