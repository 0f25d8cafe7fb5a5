#pragma once

namespace gx {

class Runtime;

// Scene number of the render sandbox; far above the game's own scenes.
inline constexpr int kRenderSandboxScene = 900;

// `sandbox render`, `screenshot FILE`, `render quality N|shadows on|off` and the `render`
// section of the state dump (the debug overlay's numbers).
void registerRenderCommands(Runtime& runtime);

}  // namespace gx
