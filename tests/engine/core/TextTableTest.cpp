/*
 * Checks that TOML text becomes a flat table of dotted keys, and that bad input, missing keys and
 * ill-fitting patterns each give a usable result plus a logged error. Most tests use a table
 * alone; the formatting test installs one in a runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace gx {
namespace {

TEST(TextTable, ReadsNestedTablesAndListsAsDottedKeys) {
  test::LogCapture log;
  const TextTable t = TextTable::parse(R"(
top = "顶"
[hud]
Firetouch = "开火"
pages = ["一", "二"]
[host.KeFu]
title = "联系客服"
)",
                                       "t.toml");
  EXPECT_EQ(t.get("top"), "顶");
  EXPECT_EQ(t.get("hud.Firetouch"), "开火");
  EXPECT_EQ(t.get("host.KeFu.title"), "联系客服");
  EXPECT_EQ(t.list("hud.pages"), (std::vector<std::string>{"一", "二"}));
  EXPECT_EQ(log.count("error"), 0);
}

TEST(TextTable, BadInputIsLoggedAndTheRestStands) {
  test::LogCapture log;
  const TextTable partly = TextTable::parse("a = \"好\"\nb = 3\n", "t.toml");
  EXPECT_EQ(partly.get("a"), "好");
  // A value of the wrong type costs only its own key, and the error names its line.
  EXPECT_FALSE(partly.has("b"));
  EXPECT_EQ(log.count("error", "t.toml:2", "'b' is not a string"), 1);

  const TextTable broken = TextTable::parse("a = \"unterminated\n", "broken.toml");
  // A syntax error, by contrast, leaves the whole table empty.
  EXPECT_TRUE(broken.entries().empty());
  EXPECT_EQ(log.count("error", "broken.toml:1"), 1);
}

TEST(TextTable, AMissingKeyShowsAsItselfAndIsLoggedOnce) {
  test::LogCapture log;
  const TextTable t;
  EXPECT_EQ(t.get("hud.Nothing"), "hud.Nothing");
  EXPECT_EQ(t.get("hud.Nothing"), "hud.Nothing");
  // A missing list comes back empty, with no key standing in for it as get does.
  EXPECT_TRUE(t.list("hud.NoList").empty());
  EXPECT_EQ(log.count("error", "hud.Nothing"), 1);
  EXPECT_EQ(log.count("error", "hud.NoList"), 1);
}

TEST(TextTable, FormattingFillsPlacesAndSurvivesAPatternThatDoesNotFit) {
  test::LogCapture log;
  test::TempFolder folder;
  Runtime rt(test::testConfig(folder.path()));
  // text() and formatText() take no table argument; they read the one installed here. The pattern
  // {:d} takes an integer, so the string "five" cannot fill it.
  rt.texts() = TextTable::parse("ok = \"{} 秒\"\nbad = \"{:d} 秒\"\n", "t.toml");
  EXPECT_EQ(text("ok"), "{} 秒");
  EXPECT_EQ(formatText("ok", 5), "5 秒");
  EXPECT_EQ(formatText("bad", "five"), "{:d} 秒") << "a slip in a translation shows the text unfilled";
  EXPECT_EQ(log.count("error", "'bad'"), 1);
}

}  // namespace
}  // namespace gx
