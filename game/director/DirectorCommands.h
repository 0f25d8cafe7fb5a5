#pragma once

namespace gx {
class Runtime;
}

// The console's hold on the director: set off an explosion where a script needs one.
class DirectorCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
