#pragma once

namespace gx {
class Runtime;
}

// The console's view of the tutorial and the world's small scripts: the `mission`, `ferris`
// and `secrets` state sections.
class MissionCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
