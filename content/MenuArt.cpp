/*
 * Paints the menu's backdrops, its side shade and its symbols on the CPU. paint() calls a function
 * once for each pixel centre and packs the colours it returns into an image. Symbols are built
 * from signed distances in pixels, negative inside, joined with unite() and cut() and turned into
 * alpha by cover(). Backdrops are layered from the sky forward, with hash() in place of a random
 * generator, so the same sky gives the same picture each time.
 */
#include "content/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Image.h"

namespace menu_art {

namespace {

using glm::vec2;
using glm::vec3;

// Clamps first, so colours pushed past 1 by added light stay at 255 instead of wrapping round.
uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Runs `at` for each pixel with y growing downwards. The half added to x and y samples the pixel's
// centre, so shapes placed on whole coordinates come out even on both sides.
std::shared_ptr<const gx::Image> paint(int w, int h, const std::function<glm::vec4(vec2)>& at) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::vec4 c = at(vec2(x + 0.5f, y + 0.5f));
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  }
  return std::make_shared<gx::Image>(glm::ivec2(w, h), std::move(px));
}

// Coverage of a pixel by a shape given as a signed distance in pixels.
float cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// `half` is the full half size with the rounding included, so `round` must not exceed its smaller
// side. With half 50 and round 14, a point 50 to the side gives q.x = 14 and a distance of 14 - 14
// = 0, right on the edge.
float box(vec2 p, vec2 c, vec2 half, float round) {
  vec2 q = glm::abs(p - c) - half + vec2(round);
  return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - round;
}
// A line with round ends, `width` being its full thickness. The ends must differ, or the division
// below is zero by zero.
float segment(vec2 p, vec2 a, vec2 b, float width) {
  vec2 pa = p - a, ba = b - a;
  float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * t) - width * 0.5f;
}
// Inside all three edges of a triangle, whichever way round its corners are given.
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  // Corners in the other turning order would point the edge normals inwards, so two are swapped to
  // keep the inside negative.
  if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.f) std::swap(b, c);
  auto edge = [&](vec2 u, vec2 v) {
    vec2 n = glm::normalize(vec2(v.y - u.y, u.x - v.x));
    return glm::dot(p - u, n);
  };
  // The largest edge distance is negative only when all three are. Past a corner it is less than
  // the true distance, so taking a constant off the result grows the triangle and keeps its
  // corners sharp.
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
float unite(float a, float b) { return std::min(a, b); }
// Keeps what is in `a` and outside `b`: negating a distance turns a shape inside out.
float cut(float a, float b) { return std::max(a, -b); }

// Maps a number to a fixed value from 0 to 1. The arithmetic is unsigned because its overflow is
// meant to wrap.
float hash(unsigned n) {
  n = (n << 13u) ^ n;
  n = n * (n * n * 15731u + 789221u) + 1376312589u;
  return static_cast<float>(n & 0x7fffffffu) / static_cast<float>(0x7fffffff);
}

// One sky's colours and measures. `sunSize` is a radius in parts of the width, and `windowsLit` is
// the share of windows lit, from 0 to 1.
struct Palette {
  vec3 top, horizon, glow, far, near, window;
  vec2 sun;  // in parts of the picture
  float sunSize, windowsLit;
};

// Indexed by the enum's value, so the rows must stay in the order of Sky: Dusk, Noon, Night.
const Palette& palette(Sky sky) {
  static const std::array<Palette, 3> kPalettes{{
      {{0.23f, 0.16f, 0.38f}, {0.98f, 0.56f, 0.33f}, {1.f, 0.83f, 0.55f}, {0.52f, 0.33f, 0.43f},
       {0.16f, 0.11f, 0.2f}, {1.f, 0.8f, 0.45f}, {0.72f, 0.7f}, 0.07f, 0.25f},
      {{0.2f, 0.45f, 0.82f}, {0.7f, 0.86f, 0.97f}, {1.f, 0.98f, 0.9f}, {0.52f, 0.64f, 0.77f},
       {0.21f, 0.29f, 0.4f}, {0.95f, 0.95f, 0.85f}, {0.6f, 0.3f}, 0.05f, 0.04f},
      {{0.02f, 0.03f, 0.1f}, {0.15f, 0.17f, 0.38f}, {0.85f, 0.88f, 1.f}, {0.13f, 0.14f, 0.28f},
       {0.04f, 0.04f, 0.09f}, {1.f, 0.78f, 0.4f}, {0.58f, 0.32f}, 0.035f, 0.55f},
  }};
  return kPalettes[static_cast<size_t>(sky)];
}

// Towers along the bottom: heights and widths from a hash, so each row is its own skyline.
struct Tower {
  float left, right, top;
};
std::vector<Tower> towers(unsigned seed, float width, float minTop, float maxTop, float minW, float maxW) {
  std::vector<Tower> out;
  // Starts left of the picture so that the edge cuts into a tower. Each tower uses three hash
  // values in turn: width, top, and a gap of up to 2 pixels.
  for (float x = -10.f; x < width;) {
    const float w = minW + (maxW - minW) * hash(seed++);
    out.push_back({x, x + w, minTop + (maxTop - minTop) * hash(seed++)});
    x += w + 2.f * hash(seed++);
  }
  return out;
}

}  // namespace

std::shared_ptr<const gx::Image> backdrop(Sky sky) {
  constexpr int kW = 640, kH = 360;
  const Palette& pal = palette(sky);
  const std::vector<Tower> far = towers(7u + static_cast<unsigned>(sky), kW, 170.f, 250.f, 22.f, 48.f);
  const std::vector<Tower> near = towers(91u + static_cast<unsigned>(sky), kW, 200.f, 300.f, 34.f, 80.f);
  const vec2 sun(pal.sun.x * kW, pal.sun.y * kH);
  auto top = [](const std::vector<Tower>& row, float x) {
    for (const Tower& t : row)
      if (x >= t.left && x < t.right) return t.top;
    // In a gap the top is the picture's height, which no pixel centre reaches, so what lies behind
    // shows through.
    return static_cast<float>(kH);
  };
  return paint(kW, kH, [&](vec2 p) {
    // The power holds the upper colour for longer: halfway down, t is about 0.41 instead of 0.5.
    const float t = std::pow(p.y / kH, 1.3f);
    vec3 c = glm::mix(pal.top, pal.horizon, t);
    const float d = glm::length(p - sun);
    // The halo adds 55% of the glow at the sun's centre and fades to about 20% at 102 pixels. It
    // may pass 1, which byte() clamps.
    c += pal.glow * (0.55f * std::exp(-d / (kW * 0.16f)));
    c = glm::mix(c, pal.glow, cover(d - pal.sunSize * kW));
    // Each pixel has its own hash key, since y stays below 977. About 3 in 1000 pass, only in the
    // upper 55%, and the towers drawn later cover those behind them.
    if (sky == Sky::Night && hash(static_cast<unsigned>(p.x) * 977u + static_cast<unsigned>(p.y)) > 0.997f &&
        p.y < kH * 0.55f) {
      c = vec3(0.9f);
    }
    const float farTop = top(far, p.x);
    // Haze: a quarter of the sky shows through at the roof and less further down, which sets this
    // row behind the near one.
    if (p.y >= farTop) c = glm::mix(pal.far, c, 0.25f * (1.f - (p.y - farTop) / kH));
    const float nearTop = top(near, p.x);
    if (p.y >= nearTop) {
      c = pal.near;
      // Windows on a grid, some lit.
      const int wx = static_cast<int>(p.x / 6.f), wy = static_cast<int>((p.y - nearTop) / 8.f);
      const bool inWindow = std::fmod(p.x, 6.f) > 2.f && std::fmod(p.y - nearTop, 8.f) > 3.f && p.y > nearTop + 6.f;
      if (inWindow && hash(static_cast<unsigned>(wx * 131 + wy * 7919)) < pal.windowsLit) c = pal.window;
    }
    // The street's glow along the bottom.
    if (p.y > kH - 24.f) c = glm::mix(c, pal.glow * 0.45f, (p.y - (kH - 24.f)) / 24.f * 0.5f);
    return glm::vec4(c, 1.f);
  });
}

std::shared_ptr<const gx::Image> shade() {
  return paint(256, 4, [](vec2 p) {
    // Squaring keeps the left side dark for longer: halfway across, alpha is 0.78 * 0.75 = 0.585.
    // Nothing depends on y, so a few rows are enough.
    const float t = p.x / 256.f;
    return glm::vec4(0.f, 0.f, 0.04f, 0.78f * (1.f - t * t));
  });
}

// Picks a distance function for the symbol, then paints it once at the end. Each Icon needs a case
// here: without one `shape` stays empty, and calling it throws.
std::shared_ptr<const gx::Image> icon(Icon which) {
  constexpr int kS = 128;
  const vec2 c(64.f);
  std::function<float(vec2)> shape;
  switch (which) {
    case Icon::Gear:
      shape = [c](vec2 p) {
        float d = circle(p, c, 34.f);
        const vec2 q = p - c;
        const float a = std::atan2(q.y, q.x), r = glm::length(q);
        // Eight teeth: a wave on the radius, flattened into blocks.
        const float teeth = std::clamp(std::cos(a * 8.f) * 3.f, -1.f, 1.f);
        // The outline lies at 50 on a tooth and at 38 between teeth. A whole number of waves
        // closes without a seam where atan2 jumps.
        d = unite(d, r - (44.f + 6.f * teeth));
        return cut(d, circle(p, c, 15.f));
      };
      break;
    case Icon::Chat:
      shape = [](vec2 p) {
        float d = box(p, {64.f, 56.f}, {46.f, 34.f}, 18.f);
        d = unite(d, triangle(p, {36.f, 80.f}, {62.f, 86.f}, {30.f, 108.f}));
        for (float x : {42.f, 64.f, 86.f}) d = cut(d, circle(p, {x, 56.f}, 7.f));
        return d;
      };
      break;
    case Icon::Grid:
      shape = [](vec2 p) {
        // Starts far outside everything, so the first unite() simply takes the first square.
        float d = 1e9f;
        for (float x : {40.f, 88.f})
          for (float y : {40.f, 88.f}) d = unite(d, box(p, {x, y}, {19.f, 19.f}, 7.f));
        return d;
      };
      break;
    case Icon::Power:
      shape = [c](vec2 p) {
        float ring = std::abs(circle(p, c, 38.f)) - 6.f;
        // Open at the top where the bar stands.
        ring = cut(ring, triangle(p, {64.f, 70.f}, {30.f, 0.f}, {98.f, 0.f}));
        return unite(ring, segment(p, {64.f, 20.f}, {64.f, 62.f}, 12.f));
      };
      break;
    case Icon::Play:
      shape = [](vec2 p) { return triangle(p, {40.f, 24.f}, {104.f, 64.f}, {40.f, 104.f}) - 2.f; };
      break;
    case Icon::Video:
      shape = [](vec2 p) {
        return unite(box(p, {50.f, 64.f}, {34.f, 28.f}, 9.f), triangle(p, {88.f, 64.f}, {118.f, 40.f}, {118.f, 88.f}));
      };
      break;
    case Icon::Lock:
      shape = [](vec2 p) {
        float shackle = std::abs(circle(p, {64.f, 52.f}, 24.f)) - 6.f;
        // Removes the ring below y = 52, leaving an arch. The two legs added next have the ring's
        // own 12-pixel thickness and run down into the body.
        shackle = cut(shackle, box(p, {64.f, 90.f}, {40.f, 38.f}, 0.f));
        shackle = unite(shackle, unite(box(p, {40.f, 62.f}, {6.f, 12.f}, 0.f), box(p, {88.f, 62.f}, {6.f, 12.f}, 0.f)));
        const float body = cut(box(p, {64.f, 88.f}, {38.f, 28.f}, 8.f), box(p, {64.f, 88.f}, {5.f, 11.f}, 4.f));
        return unite(shackle, body);
      };
      break;
    case Icon::Close:
      shape = [](vec2 p) {
        return unite(segment(p, {36.f, 36.f}, {92.f, 92.f}, 14.f), segment(p, {92.f, 36.f}, {36.f, 92.f}, 14.f));
      };
      break;
    case Icon::Shield:
      shape = [](vec2 p) {
        float d = unite(box(p, {64.f, 46.f}, {38.f, 28.f}, 6.f), triangle(p, {26.f, 62.f}, {102.f, 62.f}, {64.f, 116.f}));
        return cut(d, unite(segment(p, {46.f, 62.f}, {60.f, 76.f}, 10.f), segment(p, {60.f, 76.f}, {84.f, 48.f}, 10.f)));
      };
      break;
    case Icon::Deer:
      shape = [](vec2 p) {
        // A head narrowing to the muzzle, two ears and branched antlers, mirrored.
        float d = unite(circle(p, {64.f, 70.f}, 20.f), triangle(p, {46.f, 74.f}, {82.f, 74.f}, {64.f, 112.f}) - 4.f);
        // The point mirrored about x = 64: drawing each stroke for both points gives the left and
        // right halves from one set of coordinates.
        const vec2 m(128.f - p.x, p.y);
        for (vec2 q : {p, m}) {
          d = unite(d, segment(q, {30.f, 62.f}, {46.f, 68.f}, 12.f));
          d = unite(d, segment(q, {52.f, 54.f}, {38.f, 12.f}, 7.f));
          d = unite(d, segment(q, {44.f, 34.f}, {24.f, 26.f}, 6.f));
          d = unite(d, segment(q, {40.f, 22.f}, {52.f, 10.f}, 6.f));
        }
        return d;
      };
      break;
    case Icon::X:
      shape = [](vec2 p) {
        float d = segment(p, {34.f, 30.f}, {94.f, 98.f}, 12.f);
        return unite(d, segment(p, {94.f, 30.f}, {34.f, 98.f}, 7.f));
      };
      break;
    case Icon::YouTube:
      shape = [](vec2 p) {
        return cut(box(p, {64.f, 64.f}, {50.f, 34.f}, 14.f), triangle(p, {54.f, 46.f}, {82.f, 64.f}, {54.f, 82.f}));
      };
      break;
    case Icon::Instagram:
      shape = [c](vec2 p) {
        float frame = std::abs(box(p, c, {42.f, 42.f}, 16.f)) - 5.f;
        float lens = std::abs(circle(p, c, 19.f)) - 5.f;
        return unite(unite(frame, lens), circle(p, {91.f, 37.f}, 5.f));
      };
      break;
  }
  // Every pixel is white and only alpha varies, so a tint colours the symbol evenly right up to
  // its smoothed edge.
  return paint(kS, kS, [&](vec2 p) { return glm::vec4(1.f, 1.f, 1.f, cover(shape(p))); });
}

}  // namespace menu_art
