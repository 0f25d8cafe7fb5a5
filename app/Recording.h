#pragma once

#include <memory>

struct LaunchOptions;
namespace gx {
class RunRecorder;
class Runtime;
}  // namespace gx

// Starts `--record FILE` on a run that has not booted yet, so its first frame is in it; null
// when there is nothing to record. Throws std::runtime_error when the file cannot be written.
std::unique_ptr<gx::RunRecorder> startRecording(gx::Runtime& rt, const LaunchOptions& options);
