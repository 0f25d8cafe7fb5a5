#pragma once

namespace gx {

class Runtime;

// The console commands and state sections every run has: scenes, time, input, preferences,
// the log.
void registerRuntimeCommands(Runtime& runtime);

}  // namespace gx
