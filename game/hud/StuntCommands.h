#pragma once

namespace gx {
class Runtime;
}

// The console's view of stunt mode: `stunt score N` scores N points on the car being driven
// as a finished stunt would, and the state dump's `stunt` section.
class StuntCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
