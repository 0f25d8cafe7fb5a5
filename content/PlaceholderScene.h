#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gx {
class SceneBuild;
}

// Stands in for a scene whose content is still to come: it says which scene this is and,
// like the first code of every real scene, tells the loading screen that the scene started.
class PlaceholderScene : public gx::Component {
 public:
  std::string title;

  void onStart() override;
};

void buildPlaceholderScene(gx::SceneBuild& build, std::string title);
