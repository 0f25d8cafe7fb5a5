#pragma once

#include <memory>

#include "engine/core/Runtime.h"

// The whole game wired together: runtime, host, scenes and every subsystem's console
// commands. The windowed game, the headless runner and whole-game tests all start here.
class Game {
 public:
  enum class Host { Desktop, Scripted };

  explicit Game(gx::RuntimeConfig config, Host host = Host::Desktop);
  gx::Runtime& runtime() { return *runtime_; }
  // Opens scene 0; the boot step takes it from there.
  void boot();

 private:
  std::unique_ptr<gx::Runtime> runtime_;
};
