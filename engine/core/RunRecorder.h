#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace gx {

class Runtime;

// Writes a run down for a bug report, so that it can be played again to the same state:
// the seed, the launch options and the player's starting preferences and saves, then one
// line per frame with its length and what came in from outside before it (touches, keys,
// axes, tilt, typed text, console lines, host messages), and at the end the state reached.
// What the game does of itself (a command's own touches, a frame's own messages) is left
// out: playing the inputs again makes it again. The format is JSON, one object per line.
class RunRecorder {
 public:
  static constexpr int kVersion = 1;

  // Starts at once; null (and why) when the file cannot be written.
  static std::unique_ptr<RunRecorder> start(Runtime& rt, const std::filesystem::path& file,
                                            const nlohmann::json& options, std::string* error);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Writes what is left and the state reached, and stops listening.
  void finish();

 private:
  RunRecorder(Runtime& rt, std::ofstream out);
  void listen();
  void writeFrame(float dt);

  Runtime& rt_;
  std::ofstream out_;
  std::unique_ptr<nlohmann::json> pending_;
  long frames_ = 0;
  bool finished_ = false;
};

}  // namespace gx
