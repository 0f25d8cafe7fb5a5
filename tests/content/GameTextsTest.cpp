#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/data/GameTexts.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "tests/support/SceneTestContext.h"

namespace gx::test {
namespace {

// A key the code asks for that the file lacks shows on screen as the bare key; catch the
// slip here, for every key the code spells out.
TEST(GameTexts, EveryKeyTheCodeNamesIsInTheFile) {
  LogCapture log;
  const TextTable texts = gameTexts();
  ASSERT_FALSE(texts.entries().empty());
  EXPECT_EQ(log.count("error"), 0) << log.all();

  std::set<std::string> sections;
  for (const auto& [key, value] : texts.entries()) sections.insert(key.substr(0, key.find('.')));
  const std::regex asked(R"re((?:text|formatText|textList|get|list)\("(\w+)\.([\w.]+)")re");
  int seen = 0;
  for (const char* folder : {"engine", "game", "content", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(GX_SOURCE_DIR) / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream source;
      source << in.rdbuf();
      const std::string code = source.str();
      for (auto m = std::sregex_iterator(code.begin(), code.end(), asked); m != std::sregex_iterator(); ++m) {
        if (!sections.count((*m)[1])) continue;
        const std::string key = (*m)[1].str() + "." + (*m)[2].str();
        ++seen;
        EXPECT_TRUE(texts.has(key) || !texts.list(key).empty()) << key << " asked for in " << entry.path();
      }
    }
  }
  EXPECT_GT(seen, 20) << "the scan no longer finds the code's lookups";
}

TEST(GameTexts, TheFontHoldsEveryCharacterOfThemBeforeAnythingShows) {
  SceneTestContext ctx;
  auto& ui = ctx.rt().addSystem<UiSystem>(ctx.rt());
  UiDrawer& drawer = ui.drawer();
  drawer.updateFonts(ui.layout());
  for (const auto& [key, value] : ctx.rt().texts().entries()) {
    // A line break breaks the line; it is never drawn.
    for (char32_t c : utf8::decode(value)) {
      if (c == U'\n') continue;
      EXPECT_TRUE(drawer.atlasHas(c)) << key << " U+" << std::hex << int(c);
    }
  }
}

}  // namespace
}  // namespace gx::test
