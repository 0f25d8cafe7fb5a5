#pragma once

namespace gx {
class SceneBuild;
}

// Scene 1 until the full menu with its settings arrives: the game's name over the city sky,
// and the way into the city or deer mode through the loading screen.
void buildTitleScreen(gx::SceneBuild& build);
