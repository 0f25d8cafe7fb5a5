#include "engine/core/DataToml.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"

namespace gx {
namespace {

TEST(DataToml, ReadsADocument) {
  std::string error;
  const auto root = DataToml::parse("[grid]\nsize = 500.0\nname = \"东\"\n", "t.toml", error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ((*root)["grid"]["size"].value<double>(), 500.0);
  EXPECT_EQ((*root)["grid"]["name"].value<std::string>(), "东");
}

TEST(DataToml, TextBeyondAsciiInStringsAndCommentsIsRead) {
  // Quoted text of every kind, escaped quotes, comments and a line-ending backslash followed
  // by ASCII: none of it is refused for holding the characters the library cannot classify.
  const char* text =
      "# caf\u00E9 \u00B7 \uFB30\n"
      "a = \"\u00E9\\\"\u00B7\" # \u00B0\n"
      "b = '\u0416'\n"
      "c = \"\"\"\u00E9\n\\\n  x\u00E9\"\"\"\"\n"
      "d = \'\'\'\u00E9\\\u00E9\'\'\'\n"
      "\"\u00E9\" = 1\n"
      "e = [1, \"\u00E9\", { f = -2, g = '\u00B7' }, 1979-05-27 07:32:00]\n";
  std::string error;
  const auto root = DataToml::parse(text, "t.toml", error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ((*root)["a"].value<std::string>(), "\u00E9\"\u00B7");
  EXPECT_EQ((*root)["c"].value<std::string>(), "\u00E9\nx\u00E9\"");
  EXPECT_EQ((*root)["d"].value<std::string>(), "\u00E9\\\u00E9");
  EXPECT_EQ((*root)["\u00E9"].value<int64_t>(), 1);
  EXPECT_EQ((*root)["e"][2]["g"].value<std::string>(), "\u00B7");
}

TEST(DataToml, DamagedTextIsOneErrorWithWhereAndWhy) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The table headers trip the library's own checks: they aborted the game before.
  const Case cases[] = {
      {"a = = 1\n", "t.toml:1:"},
      {"[grid]\nsize = 1\n[$[shop.guns]]\n", "not valid TOML"},
      {"[rifle]\n[\nrange = 3\n", "not valid TOML"},
      {"[[ !x]]\n", "not valid TOML"},
      {"a = \"\x01\"\n", "t.toml: line 1: control character 0x01"},
      {"a = 1\nb = \"\xff\"\n", "t.toml: line 2: byte 0xFF is not UTF-8"},
      // Characters the library's whitespace table has no answer for, where it asks: undefined
      // behaviour inside the library before.
      {"[pis\u02CAodamage]\n", "t.toml: line 1, column 5: U+02CA outside quotes"},
      {"a = 1\n\u00E9 = 2\n", "t.toml: line 2, column 1: U+00E9 outside quotes"},
      {"a = 1 \uFEFE\n", "line 1, column 7: U+FEFE outside quotes"},
      {"s = \"\"\"x\\\u00B7\"\"\"\n", "line 1, column 10: U+00B7 after a backslash"},
      {"s = \"\"\"x\\\n\n   \u0416\"\"\"\n", "line 3, column 4: U+0416 after a backslash"},
      {"s = \"\"\"x\\  \u00E9\n\"\"\"\n", "line 1, column 12: U+00E9 after a backslash"},
      {"s = \"\"\"x\\\n\uFEFF \u3000\uFEFE\"\"\"\n", "line 2, column 4: U+FEFE after a backslash"},
      // A value that starts with a digit or a sign is read ahead to its end, quotes and all.
      {"a = 1\"\u3002\"\n", "line 1, column 7: U+3002 in an unquoted value"},
      {"a = [2, -1'\u00E9']\n", "line 1, column 12: U+00E9 in an unquoted value"},
      {"d = 1979-05-27 07\"\u02CA\"\n", "line 1, column 19: U+02CA in an unquoted value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DataToml::parse(c.text, "t.toml", error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(DataToml, TheFilesTheFuzzersFoundAreRefused) {
  struct Found {
    const char* name;
    const char* says;
  };
  for (const char* target : {"city_toml", "weapons_toml"}) {
    for (const Found& found : {Found{"table_header_bad_key", "not valid TOML"},
                               Found{"whitespace_table_hole", "line 1, column 5: U+03CA outside quotes"},
                               Found{"number_runs_into_quotes", "U+3002 in an unquoted value"}}) {
      const auto file = std::filesystem::path(GX_SOURCE_DIR) / "fuzz/corpus" / target / found.name;
      const std::optional<std::string> text = readWholeFile(file);
      ASSERT_TRUE(text) << file;
      std::string error;
      EXPECT_FALSE(DataToml::parse(*text, file.string(), error)) << file;
      EXPECT_NE(error.find(found.says), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace gx
