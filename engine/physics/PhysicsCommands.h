#pragma once

namespace gx {

class Runtime;

// Console commands and the "physics" section of the state dump.
void registerPhysicsCommands(Runtime& runtime);

}  // namespace gx
