#pragma once

namespace gx {
class Runtime;
}

// The console's view of the city's people: `people` lists them, the state dump counts them.
class PeopleCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
