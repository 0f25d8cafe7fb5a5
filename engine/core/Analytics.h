#pragma once

#include <filesystem>
#include <string_view>

namespace gx {

// Where the game's analytics events end up on machines without an analytics service: one
// JSON line per event, {"time":"<local ISO-8601>","event":"<name>"}, appended to a file.
// Losing an event is never worth disturbing play, so failures are only logged.
class Analytics {
 public:
  explicit Analytics(std::filesystem::path file);

  void event(std::string_view name);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  bool failing_ = false;
};

}  // namespace gx
