#pragma once

namespace gx {

class SceneBuild;

// A small lit yard to look at the renderer with: ground, a few dozen coloured boxes that
// throw shadows, a sphere with a ring of sparks, a sun, a camera going round and a map view
// from above in a corner.
void buildRenderSandbox(SceneBuild& build);

}  // namespace gx
