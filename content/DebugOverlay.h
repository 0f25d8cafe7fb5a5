#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Runtime;
class Text;
class World;
class Object;
}  // namespace gx

// Frame time and draw calls in a corner, for whoever tunes the city's cost on a phone. Off
// until asked for (`overlay on`); it lives on the boot object, so it stays across scenes.
class DebugOverlay : public gx::Component {
 public:
  gx::Ref<gx::Text> label;

  void onFrame() override;
  // Builds the hidden overlay under `parent`.
  static DebugOverlay& build(gx::World& world, gx::Object& parent);

 private:
  double nextRefresh_ = 0.0;
  float worstMs_ = 0.f;
};

// `overlay on|off`, and the `overlay` state section.
void registerDebugOverlayCommands(gx::Runtime& runtime);
