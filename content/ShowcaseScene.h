#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace gx {
class AudioClip;
class Runtime;
class SceneBuild;
}  // namespace gx

// The renderer's yard with everything else a player meets on top: a caption in Chinese,
// music, and a blast every few seconds with its flash, smoke and bang. One look tells
// whether drawing, text, particles and sound all work on a machine.
class ShowcaseDirector : public gx::Component {
 public:
  std::shared_ptr<gx::AudioClip> bang;

  void onStart() override;
  void Boom();

  static void defineOperations(gx::Operations<ShowcaseDirector>& ops);
};

void buildShowcaseScene(gx::SceneBuild& build);
// `sandbox show` loads it.
void registerShowcaseCommands(gx::Runtime& runtime);
