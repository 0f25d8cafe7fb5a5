#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace gx {

// The root of an interface tree. Its rectangle is the whole screen, measured in reference
// units: the reference resolution is scaled to the real screen, matching its width (0),
// its height (1) or a blend of both, so layouts made for 1920x1080 fit any phone.
class Canvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1920.f, 1080.f};

  // Canvases draw in ascending order; the last drawn is on top and is hit first.
  int sortOrder = 0;
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference unit on a screen of this size.
  float scaleFactor(glm::vec2 screen) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace gx
