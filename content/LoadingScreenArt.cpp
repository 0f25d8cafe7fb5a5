/*
 * Paints the loading screen's images pixel by pixel on the CPU. Each painter fills a zeroed RGBA
 * buffer, four bytes a pixel and row 0 first, then hands it over to a shared image. The silhouette
 * and the ring are signed distances, negative inside, which cover() turns into alpha.
 */
#include "content/LoadingScreenArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace loading_art {

namespace {

struct Pixels {
  int w, h;
  std::vector<uint8_t> px;
  Pixels(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}
  void set(int x, int y, glm::vec3 c, float a) {
    // There is no bounds check: x must stay in 0 to w - 1 and y in 0 to h - 1.
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(a);
  }
  // Moves the buffer into the image, so set() must not be called after it.
  std::shared_ptr<const gx::Image> done() { return std::make_shared<gx::Image>(glm::ivec2(w, h), std::move(px)); }
};

// Coverage of a pixel by a shape given as a signed distance, smoothed over one pixel.
float cover(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

}  // namespace

std::shared_ptr<const gx::Image> backdrop(glm::vec3 top, glm::vec3 bottom, unsigned seed) {
  constexpr int kW = 128, kH = 72;
  Pixels c(kW, kH);
  // Building heights from a tiny hash, so each backdrop has its own skyline.
  std::vector<int> skyline(kW);
  unsigned state = seed * 2654435761u + 1u;
  for (int x = 0; x < kW; x += 8) {
    state = state * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat quickly. Heights run
    // from 8 to 25 rows.
    int height = 8 + static_cast<int>((state >> 24) % 18);
    for (int k = x; k < std::min(x + 8, kW); ++k) skyline[k] = height;
  }
  for (int y = 0; y < kH; ++y) {
    float t = static_cast<float>(y) / (kH - 1);
    glm::vec3 sky = top + (bottom - top) * t;
    for (int x = 0; x < kW; ++x) {
      // Counted up from the bottom row: a height of 8 fills rows 64 to 71.
      bool building = kH - 1 - y < skyline[x];
      c.set(x, y, building ? sky * 0.35f : sky, 1.f);
    }
  }
  return c.done();
}

std::shared_ptr<const gx::Image> portrait(glm::vec3 color) {
  constexpr int kW = 128, kH = 192;
  Pixels c(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float head = std::hypot(fx - 64.f, fy - 52.f) - 30.f;
      // Shoulders: the top half of a wide ellipse resting on the bottom edge.
      float dx = (fx - 64.f) / 58.f, dy = (fy - 192.f) / 96.f;
      // The ellipse is measured in units of its radii, so 58 turns that back into pixels, exactly
      // so only sideways.
      float body = (std::sqrt(dx * dx + dy * dy) - 1.f) * 58.f;
      float a = std::max(cover(head), cover(body));
      // The colour is written even where alpha is 0, so filtering at the edge does not blend in
      // black.
      c.set(x, y, color, a);
    }
  }
  return c.done();
}

std::shared_ptr<const gx::Image> ring() {
  constexpr int kS = 64;
  Pixels c(kS, kS);
  for (int y = 0; y < kS; ++y) {
    for (int x = 0; x < kS; ++x) {
      float r = std::hypot(x + 0.5f - kS / 2.f, y + 0.5f - kS / 2.f);
      // A band 4 pixels either side of radius 26, so 22 to 30, inside the picture's half width of
      // 32.
      c.set(x, y, glm::vec3(1.f), cover(std::abs(r - 26.f) - 4.f));
    }
  }
  return c.done();
}

}  // namespace loading_art
