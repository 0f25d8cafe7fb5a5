#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptedHost.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/support/TestRuntime.h"

namespace gx::test {

// A runtime for scenario tests: the test runtime with a host that records.
class SceneTestContext {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit SceneTestContext(uint64_t seed = 1)
      : run_(TestRuntime::Setup{.seed = seed, .frame = kFrame}), runtime_(run_.rt()) {
    host_ = &runtime_.addSystemAs<HostActivity, ScriptedHost>();
  }

  Runtime& rt() { return runtime_; }
  World& world() { return runtime_.world(); }
  ScriptedHost& host() { return *host_; }
  const LogCapture& log() const { return run_.log(); }
  const TempFolder& data() const { return run_.data(); }

  void frames(int n) { run_.frames(n); }
  // Whole frames until this much game time has passed (real time while paused).
  void simulate(double seconds) {
    double start = runtime_.time().time(), realStart = runtime_.time().unscaledTime();
    const double slack = 0.5 * kFrame;
    while (true) {
      bool paused = runtime_.time().timeScale() <= 0.f;
      double done = paused ? runtime_.time().unscaledTime() - realStart : runtime_.time().time() - start;
      if (done + slack >= seconds) break;
      runtime_.frame(kFrame);
    }
  }
  CommandResult console(const std::string& line) { return runtime_.console().execute(line); }
  // A command that must be taken, and the two frames its effect takes.
  void ok(const std::string& line) {
    CommandResult r = console(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.output;
    frames(2);
  }
  // The interface element tapped by name; false when there is no such element to tap.
  bool tap(const std::string& element) {
    const bool taken = console("ui tap " + element).ok;
    frames(2);
    return taken;
  }
  // A key held for a frame and let go for a frame.
  void press(Key key) {
    runtime_.input().keyDown(key);
    frames(1);
    runtime_.input().keyUp(key);
    frames(1);
  }
  // A finger down at `from` for a frame, moved on by `by` a frame `moves` times, and lifted.
  void swipe(int finger, glm::vec2 from, glm::vec2 by, int moves = 1) {
    runtime_.input().touchDown(finger, from);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
      runtime_.input().touchMove(finger, from + by * static_cast<float>(i));
      frames(1);
    }
    runtime_.input().touchUp(finger);
    frames(1);
  }
  // How often the game asked the host for this.
  int hostCalls(const std::string& method) const {
    int n = 0;
    for (const HostCall& c : host_->calls()) n += c.method == method;
    return n;
  }

 private:
  TestRuntime run_;
  Runtime& runtime_;
  ScriptedHost* host_ = nullptr;
};

}  // namespace gx::test
