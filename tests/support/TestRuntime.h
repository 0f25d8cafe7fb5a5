#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"
#include "tests/support/FixtureTexts.h"

namespace gx::test {

// The runtime every hand-built test scene stands on: the log captured from before the
// runtime starts, a data folder of its own (removed after the runtime is gone), a fixed seed,
// the texts of the layer under test, and frames of one fixed length.
class TestRuntime {
 public:
  struct Setup {
    uint64_t seed = 1;
    float frame = 1.f / 60.f;  // s of every frame; physics tests step 0.02 s a frame
    glm::ivec2 screen{0, 0};   // the device's screen in pixels; zero keeps the device's own
  };

  TestRuntime() : TestRuntime(Setup{}) {}
  explicit TestRuntime(Setup setup) : frame_(setup.frame), runtime_(config(folder_, setup)) {
    runtime_.texts() = fixtureTexts();
  }

  Runtime& rt() { return runtime_; }
  const LogCapture& log() const { return log_; }
  const TempFolder& data() const { return folder_; }
  float frameTime() const { return frame_; }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_.frame(frame_);
  }
  // The whole frames nearest to `seconds`.
  void run(float seconds) { frames(framesIn(seconds)); }
  // Frames until `done` holds or `seconds` are up: the seconds it took, or -1.
  template <class Done>
  float runUntil(float seconds, Done&& done) {
    const int n = framesIn(seconds);
    for (int i = 0; i < n; ++i) {
      runtime_.frame(frame_);
      if (done()) return static_cast<float>(i + 1) * frame_;
    }
    return -1.f;
  }

 private:
  static RuntimeConfig config(const TempFolder& folder, const Setup& setup) {
    RuntimeConfig c = testConfig(folder.path(), setup.seed);
    if (setup.screen.x > 0 && setup.screen.y > 0) c.device.screen = setup.screen;
    return c;
  }
  int framesIn(float seconds) const { return static_cast<int>(seconds / frame_ + 0.5f); }

  // In this order: the capture sees the runtime start and the folder outlives it.
  LogCapture log_;
  TempFolder folder_;
  float frame_;
  Runtime runtime_;
};

}  // namespace gx::test
