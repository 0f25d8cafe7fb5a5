#pragma once

namespace gx {
class Runtime;
}

// `loader SCENE DELAY`, `progress menu|game|deer|restart`, and the `loading` and `loader`
// sections of the state dump.
void registerStartupCommands(gx::Runtime& runtime);
