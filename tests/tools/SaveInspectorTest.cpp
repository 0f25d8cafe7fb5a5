/*
 * Exercises the save tool both as a process and through its JSON reader. The first test works in
 * one folder, where later steps use the files left by earlier ones: a gun save is dumped, edited
 * and written back, then the folder is checked, and checked again with damaged files. The second
 * gives SaveJson malformed input and looks for the stated reason.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/save/RecordWriter.h"
#include "game/economy/GunSave.h"
#include "game/economy/Money.h"
#include "tests/engine/core/TempFolder.h"
#include "tools/saves/SaveJson.h"

namespace {

using nlohmann::json;

// The tool's output and exit status.
std::pair<std::string, int> tool(const std::string& args) {
  std::string out;
  // Error output is folded into the same pipe, so the tests can search messages from either
  // stream. The tool's path is quoted here but the arguments go in as they are, so callers quote
  // their own paths.
  FILE* p = ::popen((std::string(GX_EMULATOR) + " '" + GX_SAVES_TOOL + "' " + args + " 2>&1").c_str(), "r");
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  const int status = ::pclose(p);
  // The status from pclose packs more than the exit code; WEXITSTATUS takes out the 0 or 1
  // compared below.
  return {out, WEXITSTATUS(status)};
}

TEST(SaveInspector, DumpWriteAndCheckAFolderAsSupportWould) {
  gx::test::TempFolder dir;
  GunSave g;
  g.boughtGuns[2] = true;
  g.ammo[2] = 41;
  ASSERT_TRUE(gx::writeFileAtomically(dir / "GunSave.zarnu", gx::save::RecordWriter::encode(g.toRecord())));

  auto [dumped, status] = tool("dump '" + (dir / "GunSave.zarnu").string() + "'");
  ASSERT_EQ(status, 0) << dumped;
  const json j = json::parse(dumped);
  EXPECT_EQ(j["record"], "GunSave");
  EXPECT_EQ(j["fields"]["boughtGuns"][2], true);
  EXPECT_EQ(j["fields"]["ammo"][2], 41);

  // A repair: the dump, edited, written back as the file.
  json edited = j;
  edited["fields"]["ammo"][2] = 500;
  ASSERT_TRUE(gx::writeFileAtomically(dir / "edit.json", edited.dump()));
  std::tie(dumped, status) = tool("write GunSave '" + (dir / "edit.json").string() + "' '" + (dir / "GunSave.zarnu").string() + "'");
  ASSERT_EQ(status, 0) << dumped;
  // The same change made in memory, so that comparing encoded bytes shows the write altered this
  // one count and nothing else.
  g.ammo[2] = 500;
  EXPECT_EQ(gx::readWholeFile(dir / "GunSave.zarnu"), gx::save::RecordWriter::encode(g.toRecord()));

  std::tie(dumped, status) = tool("check '" + dir.path().string() + "'");
  // A missing bank file is reported but is no failure: the exit status stays 0.
  EXPECT_EQ(status, 0) << dumped;
  EXPECT_NE(dumped.find("GunSave.zarnu: ok"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("BankSave.zarnu: missing"), std::string::npos) << dumped;

  // A cut-short bank file and a gun record where the property belongs: both named, exit 1.
  const std::string money = gx::save::RecordWriter::encode(Money{}.toRecord());
  ASSERT_TRUE(gx::writeFileAtomically(dir / "BankSave.zarnu", money.substr(0, money.size() - 3)));
  ASSERT_TRUE(gx::writeFileAtomically(dir / "PDealer.zarnu", gx::save::RecordWriter::encode(g.toRecord())));
  std::tie(dumped, status) = tool("check '" + dir.path().string() + "'");
  EXPECT_EQ(status, 1);
  EXPECT_NE(dumped.find("BankSave.zarnu: DAMAGED (the file ends early"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("PDealer.zarnu: DAMAGED (it holds a GunSave, not a Property)"), std::string::npos) << dumped;
  std::tie(dumped, status) = tool("dump '" + (dir / "BankSave.zarnu").string() + "'");
  EXPECT_EQ(status, 1);
  EXPECT_NE(dumped.find("is damaged"), std::string::npos) << dumped;
}

TEST(SaveInspector, RefusesJsonThatWouldMakeABadSave) {
  struct Case {
    const char* kind;
    const char* json;
    const char* reason;
  };
  // The reasons are matched as parts of the message. 2147483648 is one more than a signed 32-bit
  // integer holds, and 1 is a number where a boolean is due.
  const Case cases[] = {
      {"GunSave", R"({"boughtGuns": [true], "ammo": [2147483648]})", "not a whole number"},
      {"GunSave", R"({"boughtGuns": [1], "ammo": [1]})", "not true or false"},
      {"GunSave", R"({"boughtGuns": [true]})", "\"ammo\" must be a list"},
      {"Money", R"({"TotalMoney": 1.5})", "not a whole number"},
      {"Money", R"({})", "\"TotalMoney\" is missing"},
      {"Money", R"({"record": "Property", "fields": {"TotalMoney": 1}})", "not a Money"},
      {"Car", R"({})", "unknown kind"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SaveJson::fromJson(c.kind, json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
  }
  std::string error;
  // The lowest signed 32-bit value must still be accepted, so the range includes its own end.
  const auto money = SaveJson::fromJson("Money", json::parse(R"({"TotalMoney": -2147483648})"), error);
  ASSERT_TRUE(money) << error;
  EXPECT_EQ(money->members.at(0).values.at(0), INT32_MIN);
}

}  // namespace
