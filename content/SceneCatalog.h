#pragma once

namespace gx {
class SceneManager;
}

// Scene numbers as the game knows them: 0 boot, 1 menu, 2 city, 3 deer mode.
void defineScenes(gx::SceneManager& scenes);
