#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// The game's one log. Every line goes to stderr (unless echo is off) and, once a file is open,
// to that file as "HH:MM:SS.mmm level: text", flushed at once so a crash loses nothing. The
// last lines are also kept in memory for the console and for tests.
class Log {
 public:
  static constexpr std::size_t kRecentLines = 200;

  // Appends to the file. If it cannot be opened the reason goes to stderr and logging
  // carries on to stderr alone.
  static void openFile(const std::filesystem::path& file);
  static void closeFile();
  static bool fileOpen();

  static void info(std::string_view text);
  static void warn(std::string_view text);
  static void error(std::string_view text);

  // Oldest first, without timestamps: "info: text", "warn: text", "error: text".
  static std::vector<std::string> recent();
  static void clearRecent();

  static void setEcho(bool toStderr);
  static bool echo();

 private:
  static void write(std::string_view level, std::string_view text);
};

}  // namespace gx
