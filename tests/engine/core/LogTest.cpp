/*
 * Checks the shared log through its two outputs: the short in-memory history and the optional
 * file. LogCapture empties the history around each test, and TempFolder supplies the place for
 * files. The file tests read back what was written after closing the log file.
 */
#include "engine/core/Log.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace gx {
namespace {

// A file that cannot be read counts as empty and gives no lines.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(readWholeFile(file).value_or(""));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Log, KeepsTheLastLinesInOrder) {
  test::LogCapture capture;
  Log::info("first");
  Log::warn("second");
  Log::error("third");
  EXPECT_EQ(Log::recent(), (std::vector<std::string>{"info: first", "warn: second", "error: third"}));

  // The history holds 200 lines, so of 205 new ones numbers 0 to 4 drop out, along with the three
  // logged above.
  for (int i = 0; i < 205; ++i) Log::info("line " + std::to_string(i));
  const std::vector<std::string> recent = Log::recent();
  ASSERT_EQ(recent.size(), Log::kRecentLines);
  EXPECT_EQ(recent.front(), "info: line 5");
  EXPECT_EQ(recent.back(), "info: line 204");

  Log::clearRecent();
  EXPECT_TRUE(Log::recent().empty());
}

TEST(Log, WritesTimestampedUtf8LinesAndAppends) {
  test::LogCapture capture;
  test::TempFolder temp;
  const auto file = temp / "logs" / "deep" / "game.log";  // folders do not exist yet

  Log::openFile(file);
  ASSERT_TRUE(Log::fileOpen());
  Log::info("通缉等级 2");
  Log::warn("帧率低");
  Log::closeFile();
  Log::error("not in the file");

  // Opening the same file again must append: the two earlier lines stay and "again" becomes the
  // third.
  Log::openFile(file);
  Log::error("again");
  Log::closeFile();

  const std::vector<std::string> lines = linesOf(file);
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamp(R"(^\d\d:\d\d:\d\d\.\d\d\d (info|warn|error): .*$)");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, stamp)) << line;
  // The stamp "hh:mm:ss.mmm" and its space take 13 characters, so the message starts at index 13.
  EXPECT_EQ(lines[0].substr(13), "info: 通缉等级 2");
  EXPECT_EQ(lines[1].substr(13), "warn: 帧率低");
  EXPECT_EQ(lines[2].substr(13), "error: again");
}

TEST(Log, CarriesOnWhenTheFileCannotBeOpened) {
  test::LogCapture capture;
  test::TempFolder temp;
  ASSERT_TRUE(writeFileAtomically(temp / "blocker", "a file, not a folder"));

  // A regular file stands where the folder should be, so the log file cannot be created beneath
  // it.
  Log::openFile(temp / "blocker" / "game.log");
  EXPECT_FALSE(Log::fileOpen());
  Log::error("still logged");
  EXPECT_EQ(Log::recent().back(), "error: still logged");
  EXPECT_EQ(readWholeFile(temp / "blocker"), "a file, not a folder");
  Log::closeFile();
}

}  // namespace
}  // namespace gx
