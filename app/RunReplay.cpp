/*
 * Feeds a recorded run back into a runtime and checks that it ends in the same state. The
 * constructor reads the recording, config prepares the settings and data folder a runtime is built
 * from, step plays one frame per call until it returns false, and finish then compares the end
 * states. next_ is the place in the recording and also the number of frames played.
 */
#include "app/RunReplay.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <iostream>
#include <stdexcept>

#include "app/HeadlessLoop.h"
#include "app/LaunchOptions.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kLargestSide = 16384;

// A missing key gives the fallback, but a malformed one throws: 1280.5 or a text is refused, and
// each side must lie between 1 and kLargestSide, both included.
glm::ivec2 size(const nlohmann::json& options, const char* key, glm::ivec2 fallback) {
  const auto it = options.find(key);
  if (it == options.end()) return fallback;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() || !(*it)[1].is_number_integer())
    throw std::runtime_error(fmt::format("recording: \"{}\" is not a width and a height", key));
  const glm::ivec2 s((*it)[0].get<int>(), (*it)[1].get<int>());
  if (s.x < 1 || s.y < 1 || s.x > kLargestSide || s.y > kLargestSide)
    throw std::runtime_error(fmt::format("recording: \"{}\" is out of range", key));
  return s;
}

}  // namespace

RunReplay::RunReplay(const std::string& file) {
  std::string error;
  auto recording = gx::RunRecording::read(file, &error);
  if (!recording) throw std::runtime_error(error);
  recording_ = std::move(*recording);
}

RunReplay::~RunReplay() {
  // Empty when the folder came from the command line, so a folder the user named is not deleted.
  if (ownFolder_.empty()) return;
  std::error_code ec;
  // The error_code form does not throw on a failed removal, which matters in a destructor.
  std::filesystem::remove_all(ownFolder_, ec);
}

gx::RuntimeConfig RunReplay::config(const LaunchOptions& o, bool headless) {
  LaunchOptions asRecorded = o;
  // Set on the copy before the config is made from it, so whatever is derived from the seed there
  // uses the recorded one.
  asRecorded.seed = recording_.seed;
  gx::RuntimeConfig c = runtimeConfigFor(asRecorded, headless);
  const nlohmann::json& opts = recording_.options;
  if (auto it = opts.find("memoryMb"); it != opts.end()) {
    if (!it->is_number_integer() || it->get<long>() < 1 || it->get<long>() > (1 << 24))
      throw std::runtime_error("recording: \"memoryMb\" is out of range");
    c.device.memoryMb = it->get<int>();
  }
  c.device.screen = size(opts, "screen", c.device.screen);
  // The fallback is the screen size just set above, so the order matters: a recording with only a
  // 1280 x 720 screen gets that for all three sizes.
  c.device.nativeResolution = size(opts, "nativeResolution", c.device.screen);
  c.device.fullScreenResolution = size(opts, "fullScreenResolution", c.device.screen);
  c.device.fullScreen = opts.value("fullScreen", false);
  if (c.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gravlox-replay-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so pattern holds the folder's path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("replay: no folder for the recorded preferences and saves");
    // Remembered before the files are written, so the destructor removes the folder even if
    // writeData fails.
    ownFolder_ = c.dataDir = pattern;
  } else {
    std::filesystem::create_directories(c.dataDir);
  }
  std::string error;
  if (!recording_.writeData(c.dataDir, &error)) throw std::runtime_error("replay: " + error);
  return c;
}

std::string RunReplay::host() const {
  const std::string host = recording_.options.value("host", "desktop");
  // Any host other than "scripted" is replayed as the desktop one.
  return host == "scripted" ? host : "desktop";
}

bool RunReplay::step(gx::Runtime& rt, const std::function<void(float)>& frame) {
  if (next_ >= recording_.frames.size()) return false;
  const gx::RunRecording::Frame& f = recording_.frames[next_++];
  gx::RunRecording::deliver(rt, f.items);
  frame(f.dt);
  return true;
}

int RunReplay::finish(gx::Runtime& rt, std::ostream& out) {
  // Inputs recorded after the last frame may still change the state, so they go in before the
  // comparison.
  gx::RunRecording::deliver(rt, recording_.trailing);
  if (!recording_.endState) {
    out << fmt::format("replay: {} frames played; the recording has no end state (the recorded run did not finish)",
                       next_)
        << std::endl;
    // With nothing to compare against, the replay counts as a success.
    return 0;
  }
  const std::string where = gx::RunRecording::difference(*recording_.endState, rt.console().state());
  if (where.empty()) {
    out << fmt::format("replay: {} frames played; the state reached is the recorded one", next_) << std::endl;
    return 0;
  }
  out << fmt::format("replay: {} frames played; the state differs from the recorded one at {}", next_, where) << std::endl;
  return 1;
}
