#pragma once

namespace gx {
class Runtime;
}

// The state dump's view of the street: the traffic on its route, the parked cars' proxies
// and the billboards.
class TrafficCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
