#pragma once

#include "content/city/CityPlan.h"

class CityMap;

namespace gx {

// Paints the city's plan as a street map, north up: grass, roads with their centre lines,
// pavements, buildings (the gun shop, properties and garages in their own colours), the
// park, the hill's slopes and the landmarks' grounds; and lists the places the map labels.
class CityMapPainter {
 public:
  // Enough for the streets to stay sharp at the map's usual zoom on a phone.
  static constexpr int kPicturePixels = 2048;

  static void paint(const CityPlan& plan, CityMap& into, int pixels = kPicturePixels);
};

}  // namespace gx
