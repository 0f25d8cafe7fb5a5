/*
 * Checks the wording of stunt texts apart from any driving: how numbers are grouped, how each
 * piece is filled in from the text table and how the pieces join into one line.
 */
#include <gtest/gtest.h>
#include <limits>

#include "engine/vehicle/StuntText.h"
#include "tests/engine/vehicle/StuntTexts.h"

namespace {

using namespace gx::stunt;

// The smallest int64_t is the edge case: its magnitude is one more than the type can hold, so
// simply negating it to get the digits would overflow.
TEST(StuntText, ThousandsSeparators) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1,000"},
               {25000, "25,000"},
               {1234567, "1,234,567"},
               {-1234, "-1,234"},
               {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}};
  for (const auto& c : cases) EXPECT_EQ(thousands(c.value), c.text) << c.value;
}

TEST(StuntText, PiecesAndHowTheyJoin) {
  const gx::TextTable& texts = gx::test::stuntTexts();
  // Metres are cut, not rounded: 1234.9 shows as 1,234.
  EXPECT_EQ(driftText(texts, 1234.9f), "漂移: 1,234 m");
  EXPECT_EQ(jumpText(texts, 7.2f), "跳跃: 7 m");
  EXPECT_EQ(scoreText(texts, 12500), "得分: 12,500");
  EXPECT_EQ(flipText({{"后空翻", 1}}), "后空翻");
  EXPECT_EQ(flipText({{"后空翻", 2}, {"侧翻", 1}, {"转体", 3}}), "后空翻 x2 + 侧翻 + 转体 x3");

  // A crash replaces the whole line, whatever the other pieces hold.
  const struct {
    bool crashed;
    const char *drift, *jump, *flip, *line;
  } cases[] = {
      {false, "", "", "", ""},
      {false, "漂移: 3 m", "", "", "漂移: 3 m"},
      {false, "", "跳跃: 9 m", "后空翻", "跳跃: 9 m + 后空翻"},
      {false, "", "跳跃: 9 m", "", "跳跃: 9 m"},
      {false, "", "", "转体", "转体"},  // the joiner needs both sides
      {true, "漂移: 3 m", "跳跃: 9 m", "后空翻", "Crashed"},
  };
  for (const auto& c : cases) EXPECT_EQ(compose(texts, c.crashed, c.drift, c.jump, c.flip), c.line);
}

}  // namespace
