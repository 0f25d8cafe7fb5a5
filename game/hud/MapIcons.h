#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "game/hud/CityMap.h"

namespace gx {
class Image;
}

// The map's own small pictures, drawn smooth at start so they stay crisp on any screen.
class MapIcons {
 public:
  // A blue arrowhead pointing up, edged in white: the player, turned with his heading.
  static std::shared_ptr<const gx::Image> playerArrow();
  // A gold ring with a dark edge and a white heart: the waypoint.
  static std::shared_ptr<const gx::Image> waypoint();
  // A round badge of the given colour, for labelled places.
  static std::shared_ptr<const gx::Image> badge();

  // How the map marks a kind of place: the badge's colour, the key of its character, and
  // whether its name is written beside it.
  struct Look {
    glm::vec4 colour;
    const char* glyph;
    bool named;
  };
  static Look lookOf(CityMap::Kind kind);
};
