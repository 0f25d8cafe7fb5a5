#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace gx {

// The screen rectangle of an interface element, in the canvas's reference units (a
// 1920x1080 screen, y up). The anchored position, scale and rotation live in the object's
// own Transform (local x/y, local scale x/y, rotation about z), so code that animates
// transforms animates interface pictures the same way.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 sizeDelta{100.f};
  glm::vec2 pivot{0.5f};

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 p);
  // Anchors on the parent's corners: the element covers its parent, grown by `sizeDelta`.
  void stretch();

  // Where the last layout put the element: local units are reference units around the
  // pivot, `toScreen` maps them to screen pixels (origin bottom left).
  const glm::mat3& toScreen() const { return toScreen_; }
  glm::vec2 rectMin() const { return rectMin_; }
  glm::vec2 rectMax() const { return rectMax_; }
  glm::vec2 size() const { return rectMax_ - rectMin_; }
  glm::vec2 screenToLocal(glm::vec2 screen) const;
  glm::vec2 localToScreen(glm::vec2 local) const;

  void setLayout(const glm::mat3& toScreen, glm::vec2 rectMin, glm::vec2 rectMax);

 private:
  glm::mat3 toScreen_{1.f};
  glm::vec2 rectMin_{0.f};
  glm::vec2 rectMax_{0.f};
};

}  // namespace gx
