#pragma once

namespace gx {
class SceneBuild;
}

// Scene 0: the one object that lives for the whole run (progress, loading screen, boot step).
void buildBootScene(gx::SceneBuild& build);
