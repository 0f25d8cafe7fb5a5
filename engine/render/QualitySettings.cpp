#include "engine/render/QualitySettings.h"

namespace gx {

const QualitySettings& QualitySettings::forLevel(int level) {
  // Low is for 2 GB phones: a reduced render target and a small shadow map keep the fill
  // rate down, and the short draw distance hides behind the fog.
  static const QualitySettings kLevels[] = {
      {kLow, "Low", 0.6f, 1024, 50.f, 250.f},
      {kMedium, "Medium", 0.8f, 2048, 80.f, 500.f},
      {kHigh, "High", 1.f, 2048, 110.f, 1000.f},
  };
  if (level == kLow) return kLevels[0];
  if (level == kMedium) return kLevels[1];
  return kLevels[2];
}

}  // namespace gx
