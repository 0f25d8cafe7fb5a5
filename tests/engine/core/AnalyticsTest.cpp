/*
 * Checks that analytics events are appended to a file as one JSON object per line, and that
 * repeated write failures do not flood the log. Events go in through event(), and the file is then
 * read back and parsed.
 */
#include "engine/core/Analytics.h"

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace gx {
namespace {

TEST(Analytics, AppendsOneJsonLinePerEvent) {
  test::LogCapture log;
  test::TempFolder temp;
  const auto file = temp / "stats" / "analytics.jsonl";
  ASSERT_TRUE(writeFileAtomically(file, "{\"time\":\"earlier\",\"event\":\"kept\"}\n"));

  Analytics analytics(file);
  EXPECT_EQ(analytics.file(), file);
  // A raw newline in a name would split its record in two, so it has to be escaped to keep one
  // line per event.
  const std::vector<std::string> names = {"WantedLevelUp", "买枪", "quote \" and\nnewline"};
  for (const std::string& name : names) analytics.event(name);

  std::istringstream in(readWholeFile(file).value_or(""));
  std::vector<nlohmann::json> records;
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["event"], "kept");

  // Milliseconds and a numeric offset such as +02:00 are required; a closing Z would fail.
  const std::regex iso(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d$)");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const nlohmann::json& r = records[i + 1];
    EXPECT_EQ(r.size(), 2u) << r.dump();
    EXPECT_EQ(r["event"], names[i]);
    EXPECT_TRUE(std::regex_match(r["time"].get<std::string>(), iso)) << r["time"];
  }
  EXPECT_EQ(log.count("warn"), 0) << log.all();
}

TEST(Analytics, FailuresAreLoggedOnceAndRecover) {
  test::LogCapture log;
  test::TempFolder temp;
  const auto file = temp / "analytics.jsonl";
  std::filesystem::create_directories(file);  // a folder where the file should be

  Analytics analytics(file);
  analytics.event("a");
  analytics.event("b");
  EXPECT_EQ(log.count("warn", "analytics", "analytics.jsonl"), 1) << log.all();

  std::filesystem::remove(file);
  analytics.event("c");
  // parse() takes the file as a single value, so a and b must not turn up late; a missing file
  // becomes null and fails the comparison.
  EXPECT_EQ(nlohmann::json::parse(readWholeFile(file).value_or("null"))["event"], "c");
}

}  // namespace
}  // namespace gx
