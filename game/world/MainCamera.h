#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx

// The camera the game treats as "the main camera": the object tagged "MainCamera", or else
// the first camera switched on.
class MainCamera {
 public:
  static gx::Object* object(gx::World& world);
};
