/*
 * Paints the pedestrians' outfits on the CPU from a fixed table of cuts and colours. The first
 * call to `all()` runs `make()` on each table row, which finds the area a texel lies in, turns its
 * position into face coordinates and asks `paint()` for the colour. `Area::place()` is the mesh
 * side of the same mapping: `make()` undoes what it does, with the same `kInset`, so the two must
 * change together. The images are then kept and shared for the rest of the run.
 */
#include "content/cast/SuitTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>

#include "content/cast/CastPalette.h"
#include "engine/render/Image.h"

namespace gx {

using namespace cast;

namespace {

// Two texels of margin at full size still leave clean colour at the quarter-size copy.
constexpr float kInset = 3.f / SuitTextures::kSize;

enum class Cut { Plain, Bands, Pinstripe, Check, Dots, Yoke, Jacket, Jeans, Track };

// `second` is the pattern, trim or hem colour of the cut; `Plain` never reads it, so those rows
// just repeat `main`.
struct Cloth {
  Cut cut;
  glm::vec4 main, second;
};

struct Suit {
  Cloth shirt, trousers;
};

constexpr glm::vec4 kJeans = rgb(60, 88, 140);
constexpr glm::vec4 kDarkJeans = rgb(38, 48, 78);
constexpr glm::vec4 kKhaki = rgb(186, 160, 112);
constexpr glm::vec4 kSlate = rgb(105, 108, 118);
constexpr glm::vec4 kCoal = rgb(42, 42, 48);
constexpr glm::vec4 kNavy = rgb(34, 46, 88);
constexpr glm::vec4 kCream = rgb(238, 234, 222);

// Shirts lead with a colour that reads at a distance; trousers stay darker and calmer, as
// people dress.
constexpr Suit kSuits[] = {
    {{Cut::Plain, kCream, kCream}, {Cut::Jeans, kJeans, kDarkJeans}},
    {{Cut::Bands, kCream, kNavy}, {Cut::Plain, kKhaki, kKhaki}},
    {{Cut::Check, rgb(190, 40, 40), kCoal}, {Cut::Jeans, kDarkJeans, kCoal}},
    {{Cut::Plain, rgb(240, 196, 50), rgb(240, 196, 50)}, {Cut::Track, kCoal, kCream}},
    {{Cut::Pinstripe, rgb(205, 222, 240), rgb(60, 100, 180)}, {Cut::Plain, kSlate, kSlate}},
    {{Cut::Jacket, rgb(70, 130, 80), kCream}, {Cut::Jeans, kDarkJeans, kCoal}},
    {{Cut::Dots, rgb(135, 70, 150), kCream}, {Cut::Plain, kCoal, kCoal}},
    {{Cut::Yoke, rgb(235, 120, 40), kCream}, {Cut::Track, kNavy, kCream}},
    {{Cut::Bands, rgb(40, 150, 150), kCream}, {Cut::Check, kKhaki, rgb(140, 115, 80)}},
    {{Cut::Plain, rgb(225, 120, 150), rgb(225, 120, 150)}, {Cut::Jeans, kJeans, kDarkJeans}},
    {{Cut::Jacket, kCoal, rgb(200, 50, 50)}, {Cut::Plain, kSlate, kSlate}},
    {{Cut::Check, rgb(60, 90, 170), kCream}, {Cut::Plain, kKhaki, kKhaki}},
};

// Floor rather than truncation keeps the result in 0..1 below zero too: -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }

// Scales the colour only and sets alpha to 1. A factor above 1 is allowed, as `make()` clamps
// before it stores bytes.
glm::vec4 shade(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, 1.f}; }

// A fixed speckle per texel: denim weave without a random source.
float weave(int x, int y) {
  // Unsigned arithmetic wraps by definition, so the same texel gives the same speckle on any
  // platform. The low byte becomes a value from 0 to 1.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffu) / 255.f;
}

// `s` runs across a face, `t` up it, both 0..1.
glm::vec4 paint(const Cloth& c, float s, float t, int x, int y) {
  switch (c.cut) {
    case Cut::Plain:
      return t < 0.07f ? shade(c.main, 0.82f) : c.main;
    case Cut::Bands:
      return static_cast<int>(t * 6.f) % 2 == 0 ? c.main : c.second;
    case Cut::Pinstripe:
      return fract(s * 5.f) < 0.2f ? c.second : c.main;
    case Cut::Check: {
      // Four repeats each way. Where both stripes cross the colour is `second`, where one runs it
      // is a 45% mix, elsewhere `main`: s = 0.1, t = 0.1 gives 0.4 and 0.4, a crossing.
      const bool across = fract(s * 4.f) < 0.5f, up = fract(t * 4.f) < 0.5f;
      if (across && up) return c.second;
      if (across || up) return glm::mix(c.main, c.second, 0.45f);
      return c.main;
    }
    case Cut::Dots: {
      // Offsets from the middle of a cell in a 3 by 3 grid; 0.06 is the squared radius, so a dot
      // reaches about 0.245 of a cell.
      const float ds = fract(s * 3.f) - 0.5f, dt = fract(t * 3.f) - 0.5f;
      return ds * ds + dt * dt < 0.06f ? c.second : c.main;
    }
    case Cut::Yoke:
      // The darker seam covers t from 0.59 to 0.65 and must be tested first, or the two cloth
      // colours would cover it.
      if (std::abs(t - 0.62f) < 0.03f) return shade(c.main, 0.7f);
      return t > 0.62f ? c.second : c.main;
    case Cut::Jacket:
      return std::abs(s - 0.5f) < 0.17f ? c.second : c.main;
    case Cut::Jeans: {
      const bool seam = std::abs(s - 0.5f) < 0.025f;
      const glm::vec4 base = t < 0.08f ? c.second : c.main;
      // The weave moves the brightness between 0.92 and 1.04, over the hem and the seam as well.
      return shade(seam ? glm::mix(base, kKhaki, 0.5f) : base, 0.92f + 0.12f * weave(x, y));
    }
    case Cut::Track:
      return s < 0.12f || s > 0.88f ? c.second : c.main;
  }
  return c.main;
}

std::shared_ptr<const Image> make(const Suit& suit) {
  constexpr int n = SuitTextures::kSize;
  std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4);
  // The inverse of `Area::place()`. The clamp gives margin texels the coordinates of the nearest
  // face edge, so the margin is painted too.
  auto face = [](const SuitTextures::Area& a, glm::vec2 uv) {
    const glm::vec2 span = a.max - a.min - glm::vec2(2.f * kInset);
    return glm::clamp((uv - a.min - glm::vec2(kInset)) / span, glm::vec2(0.f), glm::vec2(1.f));
  };
  // Half-open, so a point on a shared border belongs to one area only.
  auto inside = [](const SuitTextures::Area& a, glm::vec2 uv) {
    return uv.x >= a.min.x && uv.x < a.max.x && uv.y >= a.min.y && uv.y < a.max.y;
  };
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The first row is v = 0 once the picture is on the GPU.
      const glm::vec2 uv((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
      // Texels outside both cloth areas keep this white, which is what `kPlain` relies on.
      glm::vec4 c = kWhite;
      if (inside(SuitTextures::kShirt, uv)) {
        const glm::vec2 f = face(SuitTextures::kShirt, uv);
        c = paint(suit.shirt, f.x, f.y, x, y);
      } else if (inside(SuitTextures::kTrousers, uv)) {
        const glm::vec2 f = face(SuitTextures::kTrousers, uv);
        c = paint(suit.trousers, f.x, f.y, x, y);
      }
      uint8_t* p = &rgba[(static_cast<size_t>(y) * n + x) * 4];
      // Clamped before the cast, since a value outside 0..255 would not fit the byte.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.f, 1.f) * 255.f));
      p[3] = 255;
    }
  }
  return std::make_shared<const Image>(glm::ivec2(n, n), std::move(rgba));
}

}  // namespace

glm::vec2 SuitTextures::Area::place(glm::vec2 faceUv) const {
  // On the shirt, face corner (0, 0) lands 3 texels in from both edges, and (1, 1) lands on texel
  // position (125, 61) of the 128.
  const glm::vec2 inset(kInset);
  return min + inset + glm::clamp(faceUv, glm::vec2(0.f), glm::vec2(1.f)) * (max - min - 2.f * inset);
}

const std::vector<std::shared_ptr<const Image>>& SuitTextures::all() {
  // The order is that of `kSuits`, so an index names the same outfit throughout a run.
  static const std::vector<std::shared_ptr<const Image>> suits = [] {
    std::vector<std::shared_ptr<const Image>> list;
    for (const Suit& s : kSuits) list.push_back(make(s));
    return list;
  }();
  return suits;
}

}  // namespace gx
