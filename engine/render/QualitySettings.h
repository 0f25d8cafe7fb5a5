#pragma once

#include <string_view>

namespace gx {

// What each graphics quality level draws. The menu offers three (its 1, 2, 3 select levels
// 6, 7, 8); any other level draws like the highest, which is what desktops get by default.
struct QualitySettings {
  static constexpr int kLow = 6;
  static constexpr int kMedium = 7;
  static constexpr int kHigh = 8;

  int level;
  std::string_view name;
  float renderScale;      // of the screen's pixels, for the 3D scene; the interface stays sharp
  int shadowResolution;   // texels along a side of the sun's shadow map
  float shadowDistance;   // metres from the camera that still get shadows
  float drawDistance;     // metres; nothing further is drawn, whatever the camera allows

  static const QualitySettings& forLevel(int level);
};

}  // namespace gx
