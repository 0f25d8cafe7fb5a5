#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Image;
}

// The picture of the city the map and the minimap show, painted from the city's plan when
// the scene is built, with the places worth a label. Ground coordinates are metres, x east
// and y north (the world's z).
class CityMap : public gx::Component {
 public:
  enum class Kind { GunShop, SavePoint, Garage, Property, FerrisWheel, Dinosaur, Hill, Road };
  struct Place {
    Kind kind = Kind::Road;
    glm::vec2 at{0.f};
    std::string name;
    // Road names run along their road: 90 for a north-south one.
    float angle = 0.f;
  };

  static inline gx::Ref<CityMap> Instance;

  std::shared_ptr<const gx::Image> picture;
  // The ground the picture covers, its corners in metres.
  glm::vec2 groundMin{0.f}, groundMax{0.f};
  std::vector<Place> places;

  void onCreate() override { Instance = *this; }
  void onDestroy() override {
    if (Instance == this) Instance.reset();
  }
};
