#pragma once

namespace gx {

class Runtime;

// `host send OBJECT OPERATION TEXT`, the desktop host's choices (`host watch|skip`) and the
// `host` section of the state dump.
void registerHostCommands(Runtime& runtime);

}  // namespace gx
