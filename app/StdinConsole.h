#pragma once

#include <optional>
#include <string>

// Console lines typed in the terminal the game was started from, read without blocking
// the frame.
class StdinConsole {
 public:
  std::optional<std::string> poll();

 private:
  std::string pending_;
  bool closed_ = false;
};
