#include "engine/ui/CoveredNodes.h"

#include <array>
#include <cfloat>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

namespace gx {

namespace {

// A hair inside the edges, so that nothing a rounding could leave showing is judged hidden.
constexpr float kInside = 1e-3f;

using Quad = std::array<glm::vec2, 4>;

// The node's rectangle on the screen, corners in turn around it.
Quad screenQuad(const UiNode& n) {
  const glm::vec2 corners[4] = {n.rectMin, {n.rectMax.x, n.rectMin.y}, n.rectMax, {n.rectMin.x, n.rectMax.y}};
  Quad q;
  for (int i = 0; i < 4; ++i) q[i] = glm::vec2(n.toScreen * glm::vec3(corners[i], 1.f));
  return q;
}

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool insideQuad(const Quad& q, glm::vec2 p) {
  // The layout's turns and stretches keep the corners' winding; a mirrored element winds the
  // other way, so the sign is taken from the quad itself.
  const float winding = cross(q[1] - q[0], q[2] - q[1]) >= 0.f ? 1.f : -1.f;
  for (int i = 0; i < 4; ++i)
    if (winding * cross(q[(i + 1) % 4] - q[i], p - q[i]) < kInside * glm::length(q[(i + 1) % 4] - q[i])) return false;
  return true;
}

struct Cover {
  Quad quad;
  glm::vec4 clip;
  glm::vec2 lo, hi;  // the quad's box
};

bool opaqueCover(const UiNode& n, const UiImage& image, const std::function<bool(const Image&)>& opaquePicture) {
  if (image.cornerRadius > 0.f) return false;
  if (image.fill == UiImage::Fill::Radial || (image.fill == UiImage::Fill::Horizontal && image.fillAmount < 1.f))
    return false;
  float alpha = image.color.a * n.alpha;
  if (n.selectable) alpha *= n.selectable->tint().a;
  if (alpha < 1.f) return false;
  return !image.picture || (opaquePicture && opaquePicture(*image.picture));
}

}  // namespace

std::vector<bool> coveredNodes(const std::vector<UiNode>& nodes, glm::vec2 viewport,
                               const std::function<bool(const Image&)>& opaquePicture) {
  std::vector<bool> covered(nodes.size(), false);
  std::vector<Cover> covers;
  for (size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    const auto* image = dynamic_cast<const UiImage*>(n.graphic);
    if (!image) continue;
    const Quad quad = screenQuad(n);
    glm::vec2 boxLo(FLT_MAX), boxHi(-FLT_MAX);
    for (glm::vec2 p : quad) {
      boxLo = glm::min(boxLo, p);
      boxHi = glm::max(boxHi, p);
    }
    if (!covers.empty()) {
      // What of it can show: its box on the screen, cut by its mask.
      glm::vec2 lo = boxLo, hi = boxHi;
      lo = glm::max(lo, glm::max(glm::vec2(n.clip.x, n.clip.y), glm::vec2(0.f)));
      hi = glm::min(hi, glm::min(glm::vec2(n.clip.z, n.clip.w), viewport));
      if (lo.x < hi.x && lo.y < hi.y) {
        for (const Cover& c : covers) {
          // A mask's scissor box is whole pixels and may end up to one short of it; under the
          // same mask both are cut alike.
          const float m = c.clip == n.clip ? 0.f : 1.f;
          if (lo.x < c.clip.x + m || lo.y < c.clip.y + m || hi.x > c.clip.z - m || hi.y > c.clip.w - m) continue;
          if (lo.x < c.lo.x || lo.y < c.lo.y || hi.x > c.hi.x || hi.y > c.hi.y) continue;
          if (insideQuad(c.quad, lo) && insideQuad(c.quad, hi) && insideQuad(c.quad, {lo.x, hi.y}) &&
              insideQuad(c.quad, {hi.x, lo.y})) {
            covered[i] = true;
            break;
          }
        }
      }
    }
    if (!covered[i] && opaqueCover(n, *image, opaquePicture)) covers.push_back({quad, n.clip, boxLo, boxHi});
  }
  return covered;
}

}  // namespace gx
