/*
 * Gathers the scene's colours as compile-time RGBA constants, each channel from 0 to 1 and alpha
 * at 1. The city namespace keeps them apart from the street map's own constants, some of which
 * share a name but hold other values: kGrass here is much darker than the map's.
 */
#pragma once

#include <glm/vec4.hpp>

namespace gx::city {

// The city's flat colours. Ground tones stay muted so that the buildings' facades, the
// signs and the cast read against them.
inline constexpr glm::vec4 kGrass{0.36f, 0.52f, 0.27f, 1.f};
inline constexpr glm::vec4 kDryGrass{0.55f, 0.56f, 0.32f, 1.f};
inline constexpr glm::vec4 kParkGrass{0.33f, 0.56f, 0.28f, 1.f};
inline constexpr glm::vec4 kAsphalt{0.22f, 0.23f, 0.25f, 1.f};
// Slightly below full white, with blue lowest, so road paint has a warm tone and stays under
// kWhite.
inline constexpr glm::vec4 kLineWhite{0.92f, 0.92f, 0.88f, 1.f};
inline constexpr glm::vec4 kLineYellow{0.93f, 0.76f, 0.18f, 1.f};
inline constexpr glm::vec4 kPavement{0.70f, 0.69f, 0.66f, 1.f};
inline constexpr glm::vec4 kKerb{0.52f, 0.52f, 0.52f, 1.f};
inline constexpr glm::vec4 kPlaza{0.60f, 0.58f, 0.54f, 1.f};
// Darker than kGlass in every channel, so the two remain distinct though both lean to blue.
inline constexpr glm::vec4 kWindow{0.20f, 0.27f, 0.36f, 1.f};
inline constexpr glm::vec4 kGlass{0.38f, 0.55f, 0.66f, 1.f};
inline constexpr glm::vec4 kRoof{0.34f, 0.33f, 0.32f, 1.f};
inline constexpr glm::vec4 kFrame{0.85f, 0.85f, 0.82f, 1.f};
inline constexpr glm::vec4 kMetal{0.45f, 0.47f, 0.50f, 1.f};
inline constexpr glm::vec4 kDarkMetal{0.19f, 0.20f, 0.22f, 1.f};
inline constexpr glm::vec4 kWood{0.55f, 0.38f, 0.22f, 1.f};
inline constexpr glm::vec4 kRed{0.80f, 0.18f, 0.16f, 1.f};
inline constexpr glm::vec4 kYellow{0.95f, 0.78f, 0.16f, 1.f};
inline constexpr glm::vec4 kGreen{0.30f, 0.65f, 0.32f, 1.f};
inline constexpr glm::vec4 kBlue{0.20f, 0.38f, 0.75f, 1.f};
inline constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.93f, 1.f};
inline constexpr glm::vec4 kStone{0.62f, 0.61f, 0.57f, 1.f};
inline constexpr glm::vec4 kOlive{0.36f, 0.55f, 0.30f, 1.f};

}  // namespace gx::city
