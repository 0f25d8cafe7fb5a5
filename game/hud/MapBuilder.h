#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx

class UIManager;

// The minimap in the HUD's top right corner (a tap on it opens the full map) and the
// full-screen map with its zoom, locate and close controls.
class MapBuilder {
 public:
  static void buildMiniMap(gx::World& world, UIManager& ui, gx::Object& hud);
  static void buildMap(gx::World& world, UIManager& ui, gx::Object& canvas);
};
