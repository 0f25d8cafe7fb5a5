#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx

// A picture-only copy of a HUD element and what shows inside it: the rectangles, pictures and
// lines of text, none of the behaviour and none of it taking touches. The touch layout editor
// shows the HUD with these, so nothing of the game runs in the menu.
class HudLikeness {
 public:
  static gx::Object& copy(gx::World& world, const gx::Object& source, gx::Object& parent);
};
