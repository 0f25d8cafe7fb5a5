#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx

class UIManager;

// The screens that come over the HUD: the tutorial, the new-player gift, the gun shop's
// unlock screen, the pause menu and, on top of everything, the game-over screen. Each is a
// rounded card on a darkened screen, with its buttons named after what they do.
class ScreenBuilder {
 public:
  static void build(gx::World& world, UIManager& ui, gx::Object& canvas);

 private:
  static void buildTutorial(gx::World& world, UIManager& ui, gx::Object& canvas);
  static void buildGift(gx::World& world, UIManager& ui, gx::Object& canvas);
  static void buildPause(gx::World& world, UIManager& ui, gx::Object& canvas);
  static void buildGameOver(gx::World& world, UIManager& ui, gx::Object& canvas);
};
