/*
 * Turns 0 to 255 colour channels into opaque float colours at compile time and names the ones the
 * cast is painted with. The single colours are picked by name, while skin tones and hair colours
 * are arrays to be indexed, so the order and size of those two matter to code that holds an index.
 */
#pragma once

#include <array>
#include <glm/vec4.hpp>

namespace gx::cast {

// Divides by 255 without clamping, so channels must stay within 0 to 255; 51 gives 0.2, and alpha
// is 1.
constexpr glm::vec4 rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

// The flat colours the whole cast is painted with: a few saturated accents over soft
// neutrals reads well on a small screen under the sun and the sky's fill.
inline constexpr glm::vec4 kWhite = rgb(255, 255, 255);
inline constexpr glm::vec4 kBlack = rgb(30, 30, 34);
inline constexpr glm::vec4 kDarkGrey = rgb(60, 62, 68);
inline constexpr glm::vec4 kGrey = rgb(130, 133, 140);
inline constexpr glm::vec4 kLightGrey = rgb(200, 202, 206);
inline constexpr glm::vec4 kChrome = rgb(215, 220, 228);
inline constexpr glm::vec4 kGlass = rgb(70, 110, 140);
inline constexpr glm::vec4 kHeadlight = rgb(255, 246, 200);
inline constexpr glm::vec4 kTaillight = rgb(200, 30, 30);
inline constexpr glm::vec4 kTyre = rgb(34, 34, 38);
inline constexpr glm::vec4 kWood = rgb(150, 105, 60);
inline constexpr glm::vec4 kDarkWood = rgb(100, 68, 40);
inline constexpr glm::vec4 kLeaf = rgb(70, 140, 60);
inline constexpr glm::vec4 kDarkLeaf = rgb(45, 105, 50);
inline constexpr glm::vec4 kBark = rgb(95, 70, 50);
inline constexpr glm::vec4 kOrange = rgb(240, 120, 30);
inline constexpr glm::vec4 kRed = rgb(205, 40, 40);
inline constexpr glm::vec4 kYellow = rgb(245, 200, 40);
inline constexpr glm::vec4 kGreen = rgb(60, 160, 80);
inline constexpr glm::vec4 kBlue = rgb(40, 90, 190);
inline constexpr glm::vec4 kMoneyGreen = rgb(110, 170, 90);
inline constexpr glm::vec4 kGunMetal = rgb(48, 50, 56);
inline constexpr glm::vec4 kStone = rgb(150, 150, 140);

// Ordered from light to dark. CastShowroom wraps its index with % 5, which has to follow the size
// here.
inline constexpr std::array<glm::vec4, 5> kSkinTones{rgb(255, 220, 190), rgb(234, 192, 155), rgb(198, 145, 105),
                                                     rgb(150, 100, 70), rgb(95, 62, 45)};
inline constexpr std::array<glm::vec4, 4> kHairColours{rgb(40, 30, 25), rgb(90, 60, 35), rgb(200, 160, 90),
                                                       rgb(150, 150, 150)};

}  // namespace gx::cast
