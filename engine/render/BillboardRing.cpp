/*
 * Each frame turns a ring of sparks a little further, rebuilds them from the angle alone and
 * submits them to the renderer with one shared glow picture. Without a renderer or with no sparks
 * to draw, the angle stands still too.
 */
#include "engine/render/BillboardRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/render/Billboard.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace gx {

namespace {
// A soft round dot: white, fading out towards the edge.
std::shared_ptr<Image> makeGlow() {
  constexpr int kSize = 32;
  std::vector<uint8_t> px;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres mapped to -1..1: column 0 gives 0.5 / 32 * 2 - 1 = -0.984.
      const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
      // Corners lie further than 1 from the middle, so the clamp makes them fully clear and keeps
      // the root below off negative numbers.
      const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      for (int i = 0; i < 3; ++i) px.push_back(255);
      px.push_back(static_cast<uint8_t>(std::sqrt(a) * 255.f));
    }
  }
  return std::make_shared<Image>(glm::ivec2(kSize), std::move(px));
}
}  // namespace

void BillboardRing::onFrame() {
  auto* renderer = runtime().system<Renderer>();
  if (!renderer || count <= 0) return;
  angle_ = math::repeat(angle_ + degreesPerSecond * runtime().time().deltaTime(), 360.f);
  std::vector<Billboard> sparks;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    const float a = (angle_ + 360.f * t) * math::kDegToRad;
    Billboard b;
    // Height runs through three waves per turn, half a unit up and down, whatever the radius.
    b.position = centre + glm::vec3(std::sin(a) * radius, std::sin(a * 3.f) * 0.5f, std::cos(a) * radius);
    b.size = size;
    b.colour = glm::vec4(1.f, 0.55f + 0.45f * t, 0.2f, 1.f);
    b.rotation = 360.f * t;
    sparks.push_back(b);
  }
  // Made on the first drawn frame and kept, so later frames submit the same image.
  if (!glow_) glow_ = makeGlow();
  renderer->submitBillboards(sparks, glow_);
}

}  // namespace gx
