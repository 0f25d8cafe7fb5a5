#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/RunRecording.h"

struct LaunchOptions;
namespace gx {
struct RuntimeConfig;
class Runtime;
}  // namespace gx

// Plays a recording again: the same seed, device and starting files, then each frame's
// inputs before that frame, at the frame's recorded length.
class RunReplay {
 public:
  // Throws std::runtime_error naming the file and line when it does not read.
  explicit RunReplay(const std::string& file);
  ~RunReplay();
  RunReplay(const RunReplay&) = delete;
  RunReplay& operator=(const RunReplay&) = delete;

  // The recorded run's config, with its starting files in a data folder: the one asked for
  // on the command line, or a fresh one of the replay's own.
  gx::RuntimeConfig config(const LaunchOptions& options, bool headless);
  std::string host() const;

  // One recorded frame through `frame` (the loop's own); false when none is left.
  bool step(gx::Runtime& rt, const std::function<void(float)>& frame);
  // After the last frame: whether the run reached the recorded state, said on `out`; the
  // exit code.
  int finish(gx::Runtime& rt, std::ostream& out);

 private:
  gx::RunRecording recording_;
  size_t next_ = 0;
  std::filesystem::path ownFolder_;  // removed at the end
};
