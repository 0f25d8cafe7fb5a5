#pragma once

namespace gx {
class SceneBuild;
class World;
}  // namespace gx

// Turns a built city (or any scene with the player object) into a game on foot: the
// player's roles, the HUD, the director and the per-scene managers. It runs once the scene's
// objects are live, so it finds them by name like the game's own code does.
class OnFootScene {
 public:
  static void addTo(gx::SceneBuild& build);
  static void furnish(gx::World& world);
};
