#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace gx {

class Image;

// A turning ring of coloured sparks drawn through the renderer's billboards: the render
// sandbox's check that the effects' path draws.
class BillboardRing : public Component {
 public:
  glm::vec3 centre{0.f};
  float radius = 5.f;
  int count = 24;
  float size = 1.4f;
  float degreesPerSecond = 40.f;

  void onFrame() override;

 private:
  float angle_ = 0.f;
  std::shared_ptr<Image> glow_;
};

}  // namespace gx
