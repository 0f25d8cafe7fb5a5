#pragma once

namespace gx {

class SceneBuild;

// A small lit yard to look at the renderer with: ground, a few dozen coloured boxes that
// throw shadows, a sphere, a sun and a camera going round.
void buildRenderSandbox(SceneBuild& build);

}  // namespace gx
