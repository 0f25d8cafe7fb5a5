#pragma once

struct LaunchOptions;
namespace gx {
struct RuntimeConfig;
}

// The config a run starts from: data folder, seed, what the device claims to be.
gx::RuntimeConfig runtimeConfigFor(const LaunchOptions& options, bool headless);

// The real main loop with null backends at a fixed frame time. Returns the exit code.
int runHeadless(const LaunchOptions& options);
