/*
 * Sends each log line to stderr, to a file if one is open, and to a short list in memory. The
 * three level methods all go through write(), which builds the line and then hands it out under
 * the lock. The state is made on first use, so logging works before openFile() and after
 * closeFile(), just without the file.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/TextSafety.h"

namespace gx {

namespace {

// The mutex guards every other member. It is not recursive, so nothing that holds it may call a
// Log method.
struct LogState {
  std::mutex mutex;
  std::ofstream file;
  std::deque<std::string> recent;
  bool echo = true;
};

// Never destroyed: objects torn down at exit may still log, after any static would be gone.
LogState& state() {
  static LogState* const s = new LogState;
  return *s;
}

std::string clockText() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // A clock set before 1970 leaves a negative remainder: -250 becomes 750.
  return fmt::format("{:02}:{:02}:{:02}.{:03}", local.tm_hour, local.tm_min, local.tm_sec,
                     static_cast<int>(millis < 0 ? millis + 1000 : millis));
}

}  // namespace

void Log::openFile(const std::filesystem::path& file) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  s.file.clear();
  s.file.open(file, std::ios::out | std::ios::app | std::ios::binary);
  if (!s.file.is_open()) {
    // A folder that could not be created is the likelier cause, so its reason is preferred.
    const std::string reason = ec ? ec.message() : std::string("cannot open for appending");
    // Printed directly, since Log::error would wait for the mutex already held here.
    std::fprintf(stderr, "log: cannot write %s (%s); logging to stderr only\n",
                 file.string().c_str(), reason.c_str());
    std::fflush(stderr);
  }
}

void Log::closeFile() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
}

bool Log::fileOpen() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.file.is_open();
}

void Log::info(std::string_view text) {
  write("info", text);
}

void Log::warn(std::string_view text) {
  write("warn", text);
}

void Log::error(std::string_view text) {
  write("error", text);
}

std::vector<std::string> Log::recent() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Copied under the lock, so the caller can walk the list while other threads log.
  return {s.recent.begin(), s.recent.end()};
}

void Log::clearRecent() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

void Log::setEcho(bool toStderr) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.echo = toStderr;
}

bool Log::echo() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return s.echo;
}

void Log::write(std::string_view level, std::string_view text) {
  std::string entry;
  // Whatever the text came from, the log (and the state that quotes it) stays valid UTF-8.
  entry.append(level).append(": ").append(TextSafety::validUtf8(text));
  // Built before the lock is taken, which keeps the lock short; lines from two threads may
  // therefore land slightly out of time order.
  const std::string line = clockText() + " " + entry + "\n";

  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  if (s.file.is_open()) {
    s.file.write(line.data(), static_cast<std::streamsize>(line.size()));
    s.file.flush();
    // A full disk must not stop the game; the next line tries again.
    if (!s.file) s.file.clear();
  }
  // Moved only now that the line has its own copy. The 201st entry pushes out the oldest.
  s.recent.push_back(std::move(entry));
  while (s.recent.size() > kRecentLines) s.recent.pop_front();
}

}  // namespace gx
