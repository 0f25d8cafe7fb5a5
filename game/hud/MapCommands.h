#pragma once

namespace gx {
class Runtime;
}

// The console's view of the map: `map tap U V` touches the open map at a map point as a
// finger would, and the `map` state section.
class MapCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
