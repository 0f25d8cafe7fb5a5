/*
 * Computes three small icons from plain geometry and looks up how a kind of place is badged. Each
 * drawing method gives paint() a function from a point to a colour; paint() samples it, averages
 * and packs the bytes. No image is kept here, so a caller that needs one many times should hold on
 * to it.
 */
#include "game/hud/MapIcons.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace {

constexpr int kSide = 64;
// Samples per side of a pixel: 4 by 4 makes 16 colour calls a pixel, or 65536 for one picture.
constexpr int kSamples = 4;

// `colourAt` gives the colour at a point of the unit square (y up, centre 0.5) and its
// coverage in alpha; edges are smoothed by sampling each pixel several times.
std::shared_ptr<const gx::Image> paint(const std::function<glm::vec4(glm::vec2)>& colourAt) {
  std::vector<uint8_t> rgba(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      glm::vec4 sum(0.f);
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the middle of their sub-cells. Row 0 is the top of the image, so y is
          // turned over to make it run upward.
          const glm::vec2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSide,
                            1.f - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSide};
          const glm::vec4 c = colourAt(p);
          // Colours are weighted by alpha so that clear samples do not darken an edge. With half
          // the samples white and half clear, the mean is 0.5 in all four channels, and dividing
          // by alpha gives white at half coverage, not grey.
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
      sum /= static_cast<float>(kSamples * kSamples);
      const glm::vec3 colour = sum.a > 0.f ? glm::vec3(sum) / sum.a : glm::vec3(0.f);
      uint8_t* px = &rgba[static_cast<size_t>((y * kSide + x) * 4)];
      // Adding 0.5 rounds to the nearest byte; channels have to lie within 0 to 1 to fit.
      for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>(colour[i] * 255.f + 0.5f);
      px[3] = static_cast<uint8_t>(sum.a * 255.f + 0.5f);
    }
  return std::make_shared<gx::Image>(glm::ivec2(kSide), std::move(rgba));
}

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool inTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // The point is inside when it lies on the same side of all three edges, so the corners may run
  // either way round. Zero counts as inside, which leaves no seam where the arrow's two halves
  // meet.
  const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The arrowhead with a notch at its back, grown outward by `grow`.
bool inArrow(glm::vec2 p, float grow) {
  // With `grow` 0.05 the tip reaches y = 1, the very edge of the picture, and the notch drops from
  // 0.3 to 0.275.
  const glm::vec2 tip{0.5f, 0.95f + grow}, left{0.12f - grow, 0.08f - grow}, right{0.88f + grow, 0.08f - grow},
      notch{0.5f, 0.3f - grow * 0.5f};
  return inTriangle(p, tip, left, notch) || inTriangle(p, tip, notch, right);
}

}  // namespace

std::shared_ptr<const gx::Image> MapIcons::playerArrow() {
  return paint([](glm::vec2 p) {
    // The smaller arrow is tested first, so the white shows only where the grown one sticks out.
    if (inArrow(p, 0.f)) return glm::vec4(0.15f, 0.5f, 1.f, 1.f);
    if (inArrow(p, 0.05f)) return glm::vec4(1.f);
    return glm::vec4(0.f);
  });
}

std::shared_ptr<const gx::Image> MapIcons::waypoint() {
  return paint([](glm::vec2 p) {
    const float d = glm::distance(p, glm::vec2(0.5f));
    // Radii are tested from the inside out and the first match wins: gold covers 0.14 to 0.36.
    if (d < 0.14f) return glm::vec4(1.f);
    if (d < 0.36f) return glm::vec4(1.f, 0.78f, 0.1f, 1.f);
    if (d < 0.46f) return glm::vec4(0.25f, 0.12f, 0.f, 1.f);
    return glm::vec4(0.f);
  });
}

std::shared_ptr<const gx::Image> MapIcons::badge() {
  return paint([](glm::vec2 p) {
    const float d = glm::distance(p, glm::vec2(0.5f));
    // The middle is white so that the image's own colour can tint it.
    if (d < 0.42f) return glm::vec4(1.f);
    if (d < 0.49f) return glm::vec4(0.2f, 0.2f, 0.2f, 1.f);
    return glm::vec4(0.f);
  });
}

MapIcons::Look MapIcons::lookOf(CityMap::Kind kind) {
  switch (kind) {
    case CityMap::Kind::GunShop: return {{0.86f, 0.22f, 0.18f, 1.f}, "map.Badge.GunShop", true};
    case CityMap::Kind::SavePoint: return {{0.15f, 0.65f, 0.3f, 1.f}, "map.Badge.SavePoint", false};
    case CityMap::Kind::Garage: return {{0.2f, 0.45f, 0.85f, 1.f}, "map.Badge.Garage", false};
    case CityMap::Kind::Property: return {{0.95f, 0.65f, 0.1f, 1.f}, "map.Badge.Property", false};
    case CityMap::Kind::FerrisWheel: return {{0.85f, 0.3f, 0.6f, 1.f}, "map.Badge.FerrisWheel", true};
    case CityMap::Kind::Dinosaur: return {{0.3f, 0.55f, 0.25f, 1.f}, "map.Badge.Dinosaur", true};
    case CityMap::Kind::Hill: return {{0.6f, 0.42f, 0.22f, 1.f}, "map.Badge.Hill", true};
    // Roads have no badge and get the clear look below; MapView::addPlaceIcons draws them as text
    // alone.
    case CityMap::Kind::Road: break;
  }
  return {{0.f, 0.f, 0.f, 0.f}, "", true};
}
