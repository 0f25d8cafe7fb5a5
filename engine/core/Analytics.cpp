/*
 * Appends each event to a file as one line of JSON with its local time and name. event builds the
 * line and appendLine opens, writes and closes the file for it, so no descriptor stays open
 * between events. When either step fails, the event is logged as dropped and not kept for another
 * try.
 */
#include "engine/core/Analytics.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace gx {

namespace {

// 2024-05-01T14:03:27.512+02:00
std::string localIsoTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // Before 1970 the remainder is negative; -200 becomes 800.
  if (millis < 0) millis += 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  const long offsetMinutes = local.tm_gmtoff / 60;
  // The sign is taken off before the split: -210 minutes print as -03:30, with no second minus on
  // the minutes.
  const long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", local.tm_year + 1900,
                     local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(millis), offsetMinutes < 0 ? '-' : '+', absMinutes / 60,
                     absMinutes % 60);
}

// One write() of the whole line on an O_APPEND descriptor: lines never interleave or tear
// even if two processes share the file.
bool appendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
  std::error_code ec;
  // The result is not checked here: if the directory is missing, the open below fails and reports
  // why.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  ssize_t n = 0;
  do {
    n = ::write(fd, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  // Saved before close, which may change errno.
  const int err = errno;
  ::close(fd);
  if (n != static_cast<ssize_t>(line.size())) {
    error = n < 0 ? std::error_code(err, std::generic_category()).message() : "short write";
    return false;
  }
  return true;
}

}  // namespace

Analytics::Analytics(std::filesystem::path file) : file_(std::move(file)) {}

void Analytics::event(std::string_view name) {
  std::string line;
  try {
    const nlohmann::json record = {{"time", localIsoTime()}, {"event", std::string(name)}};
    // Invalid UTF-8 in a name is replaced instead of making dump throw. The compact form escapes
    // line breaks, so a record stays on one line.
    line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    Log::warn(fmt::format("analytics: event dropped: {}", e.what()));
    return;
  }
  std::string error;
  if (appendLine(file_, line, error)) {
    // Said only on the first success after a failure.
    if (failing_) Log::info(fmt::format("analytics {}: writing again", file_.string()));
    failing_ = false;
    return;
  }
  // Once per run of failures: a full disk would otherwise flood the log with one line per event.
  if (!failing_) Log::warn(fmt::format("analytics {}: events dropped: {}", file_.string(), error));
  failing_ = true;
}

}  // namespace gx
