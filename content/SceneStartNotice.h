#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gx {
class SceneBuild;
}

// Tells the loading screen that a scene without a director of its own (the title screen)
// has started, and says which scene it is in the log.
class SceneStartNotice : public gx::Component {
 public:
  std::string title;

  void onStart() override;
};

void buildSceneStartNotice(gx::SceneBuild& build, std::string title);
