#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace gx::test {

// Starts each test with an empty in-memory log and keeps expected errors off the console;
// puts the echo back as it was afterwards, since the log is shared by every test.
class LogCapture {
 public:
  LogCapture() : echo_(Log::echo()) {
    Log::setEcho(false);
    Log::clearRecent();
  }
  ~LogCapture() {
    Log::setEcho(echo_);
    Log::clearRecent();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines of the given level ("error", "warn", "info") that contain every one of the parts.
  template <typename... Parts>
  int count(std::string_view level, const Parts&... parts) const {
    int n = 0;
    for (const std::string& line : Log::recent()) {
      if (line.rfind(std::string(level) + ": ", 0) != 0) continue;
      if ((... && (line.find(parts) != std::string::npos))) ++n;
    }
    return n;
  }

  static std::string all() {
    std::string text;
    for (const std::string& line : Log::recent()) text += line + "\n";
    return text;
  }

 private:
  bool echo_;
};

}  // namespace gx::test
