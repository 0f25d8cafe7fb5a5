#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace gx {
class Runtime;
}

// Runs console commands on the game's timeline: `wait S` and `frames N` move the game on,
// `expect PATH VALUE` checks the state, `quit` ends; everything else is a console command.
class ScriptRunner {
 public:
  // `step` plays one frame of the given length; by default a bare runtime frame, in a window
  // also the events and the drawing.
  using Step = std::function<void(float)>;
  ScriptRunner(gx::Runtime& runtime, float frameTime, std::ostream& out, Step step = {});

  // Returns false, having reported the line, on the first line that fails.
  bool runFile(const std::filesystem::path& file);
  bool runLine(std::string_view line, int lineNumber);
  bool quitRequested() const { return quit_; }

  // Game seconds; while game time stands still, real seconds, so a paused game cannot
  // hold a script forever.
  void advance(double seconds);
  void frames(long count);

 private:
  bool expect(const std::string& path, const std::string& expected, std::string& why);

  gx::Runtime& runtime_;
  float frameTime_;
  std::ostream& out_;
  Step step_;
  bool quit_ = false;
};
