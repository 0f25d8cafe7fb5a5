#pragma once

namespace gx {
class SceneBuild;
}

// Scene 1, the main menu: a city backdrop, the way into the city and deer mode, the settings
// panel, the service screen and the studio's pages.
void buildMenuScene(gx::SceneBuild& build);
