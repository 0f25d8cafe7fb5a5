#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class CanvasGroup;
}

// Shows the loading screen as opaque as the loader says, every frame after the loader has
// moved it; while any of it shows, it keeps touches off the scene being replaced.
class LoadingScreenView : public gx::Component {
 public:
  gx::Ref<gx::CanvasGroup> group;

  void onAfterFrame() override;
};
