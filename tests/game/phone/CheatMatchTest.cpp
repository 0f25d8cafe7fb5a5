/*
 * Checks both halves of cheat code matching: fold lowers letters in several scripts and turns
 * full-width forms into plain ones, and find returns the index of the first code equal after
 * folding, or -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/phone/CheatMatch.h"

namespace {

TEST(CheatMatch, FoldsLetterCaseAndKeepsEveryOtherCharacterWhole) {
  struct Case {
    std::string typed, folded;
  } cases[] = {
      {"FLOATY", "floaty"},
      {"FlOaTy", "floaty"},
      {"ÀÉÎÕÜ", "àéîõü"},
      {"ĀĹŇŽŸ", "āĺňžÿ"},
      {"ΑΒΓΣ", "αβγσ"},
      {"ПРИВЕТ Ёж", "привет ёж"},
      {"ＦＬＯＡＴＹ１", "floaty1"},  // a Chinese keyboard's full-width letters
      {"作弊码", "作弊码"},
      {"×÷ß", "×÷ß"},
      // Not UTF-8: the bytes stay as they were, nothing is cut or merged.
      {"A\xC3", "a\xC3"},
      {"\xFF" "B\xE4\xBD", "\xFF" "b\xE4\xBD"},
      {"\xC0\xC1Z", "\xC0\xC1z"},
  };
  for (const Case& c : cases) EXPECT_EQ(CheatMatch::fold(c.typed), c.folded) << c.typed;
}

TEST(CheatMatch, TheFirstEqualCodeWinsWhateverTheCase) {
  const std::vector<std::string> codes{"abc", "Fly", "ÉTÉ", "abc"};
  EXPECT_EQ(CheatMatch::find("ABC", codes), 0) << "the later twin is never reached";
  EXPECT_EQ(CheatMatch::find("Abc", codes), 0);
  EXPECT_EQ(CheatMatch::find("fLY", codes), 1);
  EXPECT_EQ(CheatMatch::find("été", codes), 2);
  // Empty, shorter, longer, space-led and cut-off UTF-8 input all miss: the whole text has to
  // match, with no trimming and no prefix match.
  for (const char* miss : {"", "ab", "abcd", " abc", "fly\xC3"}) EXPECT_EQ(CheatMatch::find(miss, codes), -1) << miss;
}

}  // namespace
