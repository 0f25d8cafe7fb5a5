/*
 * Checks how command arguments are parsed and refused, and how text that is not UTF-8 is made
 * printable. The parsers throw BadArgument; through the console a bad argument shows up as a
 * failed result whose output begins with the command's name, and the state stays as it was. Such
 * messages quote what was typed, so they must be valid UTF-8 even when the input is not.
 */
#include "engine/core/CommandArgs.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/TextSafety.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace gx {
namespace {

TEST(CommandArgs, NumbersMustBeWholeFiniteAndInRange) {
  struct Case {
    const char* text;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {{"2.5", nullptr},
                        {"+3", nullptr},
                        {"-1e2", nullptr},
                        {"nan", "X \"nan\" is not a finite number"},
                        {"-inf", "X \"-inf\" is not a finite number"},
                        {"1e400", "X \"1e400\" is not a finite number"},
                        {"12abc", "X \"12abc\" is not a number"},
                        {"", "X \"\" is not a number"},
                        {"1000.5", "X \"1000.5\" is out of range (-1000 to 1000)"}};
  for (const Case& c : cases) {
    if (c.refusal) {
      // Caught by hand rather than with EXPECT_THROW because the exact message is compared.
      try {
        CommandArgs::number(c.text, "X", -1000, 1000);
        ADD_FAILURE() << c.text << " was taken";
      } catch (const BadArgument& e) {
        EXPECT_STREQ(e.what(), c.refusal);
      }
    } else {
      EXPECT_NO_THROW(CommandArgs::number(c.text, "X", -1000, 1000)) << c.text;
    }
  }
  EXPECT_EQ(CommandArgs::integer("+7", "N", 0, 9), 7);
  EXPECT_THROW(CommandArgs::integer("7.5", "N", 0, 9), BadArgument);
  // 2^63, one more than a signed 64-bit integer holds: it must be refused, not wrapped into range.
  EXPECT_THROW(CommandArgs::whole("9223372036854775808", "N", 0, 10), BadArgument);
  EXPECT_THROW(CommandArgs::point({"1", "2"}, 0), BadArgument);
}

TEST(CommandArgs, ARefusedArgumentIsOneErrorNamingTheCommandAndChangesNothing) {
  test::TempFolder folder;
  test::LogCapture log;
  Runtime rt(test::testConfig(folder.path()));
  for (const char* line : {"timescale nan", "timescale inf", "timescale -1", "timescale 1e5"}) {
    const CommandResult r = rt.console().execute(line);
    EXPECT_FALSE(r.ok) << line;
    EXPECT_EQ(r.output.rfind("timescale: S \"", 0), 0u) << r.output;
    EXPECT_EQ(rt.time().timeScale(), 1.f) << line;
  }
  // Text that is not UTF-8 comes back quoted safely, so the state and the log still print.
  const CommandResult r = rt.console().execute("prefs set K int \xff\xfe");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(TextSafety::isValidUtf8(r.output)) << r.output;
  EXPECT_FALSE(rt.prefs().hasKey("K"));
}

TEST(TextSafety, InvalidBytesBecomeReplacementsAndLongTextsAreCutOnACharacter) {
  EXPECT_EQ(TextSafety::validUtf8("ok 中文"), "ok 中文");
  // The literal is split because b would otherwise be read as part of the hex escape.
  EXPECT_EQ(TextSafety::validUtf8("a\xff" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(TextSafety::validUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "an overlong '/'";
  EXPECT_EQ(TextSafety::validUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "a surrogate";
  EXPECT_EQ(TextSafety::validUtf8("\xE4\xB8"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "cut in the middle";
  // The 4-byte limit falls inside the second 3-byte character, so only the first is kept; the note
  // gives the full 4 x 3 = 12 bytes.
  const std::string cut = TextSafety::shortened("中文中文", 4);
  EXPECT_EQ(cut, "中... (12 bytes)");
  // dump() throws on invalid UTF-8, so this shows the result can go into JSON.
  EXPECT_NO_THROW(nlohmann::json(TextSafety::validUtf8("\x80\x81 x")).dump());
}

}  // namespace
}  // namespace gx
