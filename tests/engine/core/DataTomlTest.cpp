#include "engine/core/DataToml.h"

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
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DataToml::parse(c.text, "t.toml", error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(DataToml, TheFilesTheFuzzersFoundAreRefused) {
  for (const char* target : {"city_toml", "weapons_toml"}) {
    const auto file = std::filesystem::path(GX_SOURCE_DIR) / "fuzz/corpus" / target / "table_header_bad_key";
    const std::optional<std::string> text = readWholeFile(file);
    ASSERT_TRUE(text) << file;
    std::string error;
    EXPECT_FALSE(DataToml::parse(*text, file.string(), error)) << file;
    EXPECT_NE(error.find("not valid TOML"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gx
