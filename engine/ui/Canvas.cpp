#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace gx {

float Canvas::scaleFactor(glm::vec2 screen) const {
  if (screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  // Blending in log space keeps the factor between the two scales on very wide screens.
  float w = std::log2(screen.x / kReferenceResolution.x);
  float h = std::log2(screen.y / kReferenceResolution.y);
  float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(w + (h - w) * t);
}

void Canvas::onEnable() {
  if (auto* ui = runtime().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (auto* ui = runtime().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace gx
