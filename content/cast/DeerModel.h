#pragma once

namespace gx {

class Object;
class World;

// The low-poly deer: a mesh on each bone of the deer rig, antlers on the head.
class DeerModel {
 public:
  // The rig's bones under `root` (hooves at its origin) with their meshes; returns "Body".
  static Object& build(World& world, Object& root);
};

}  // namespace gx
