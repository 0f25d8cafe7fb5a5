/*
 * Reads and writes the element's position through its Transform, and converts points with the
 * matrix the last layout stored.
 */
#include "engine/ui/RectTransform.h"

#include <glm/mat3x3.hpp>

#include "engine/core/Transform.h"

namespace gx {

glm::vec2 RectTransform::anchoredPosition() const {
  glm::vec3 p = transform().localPosition();
  return {p.x, p.y};
}

// Only x and y change; the Transform's z is carried over.
void RectTransform::setAnchoredPosition(glm::vec2 p) {
  glm::vec3 old = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, old.z});
}

void RectTransform::stretch() {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  sizeDelta = glm::vec2(0.f);
  setAnchoredPosition(glm::vec2(0.f));
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 screen) const {
  // A matrix that flattens the element, as a zero scale does, has no inverse, so the origin is
  // returned.
  if (glm::determinant(toScreen_) == 0.f) return glm::vec2(0.f);
  glm::vec3 l = glm::inverse(toScreen_) * glm::vec3(screen, 1.f);
  return {l.x, l.y};
}

glm::vec2 RectTransform::localToScreen(glm::vec2 local) const {
  glm::vec3 s = toScreen_ * glm::vec3(local, 1.f);
  return {s.x, s.y};
}

void RectTransform::setLayout(const glm::mat3& toScreen, glm::vec2 rectMin, glm::vec2 rectMax) {
  toScreen_ = toScreen;
  rectMin_ = rectMin;
  rectMax_ = rectMax;
}

}  // namespace gx
