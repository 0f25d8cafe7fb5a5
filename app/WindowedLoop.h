#pragma once

struct LaunchOptions;

// The game in a desktop window. Falls back to headless when no window can open.
int runWindowed(const LaunchOptions& options);
