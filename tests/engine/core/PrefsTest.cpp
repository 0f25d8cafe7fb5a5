/*
 * Checks the settings store through its whole life: loading a file, reading and changing typed
 * values, saving, and starting again from what was saved. Most tests put bytes on disk, build a
 * Prefs on that path and look at the values, the log and the folder. Saving happens in flush or in
 * the destructor, so inner blocks mark the point where one run ends and the next may read the
 * file. A file that cannot be used is moved aside under a ".damaged" name, and the store carries
 * on with what it could keep.
 */
#include "engine/core/Prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace gx {
namespace {

using nlohmann::json;

// Gives each test its own folder and an empty log. The log member comes first, so it is destroyed
// last and the console stays quiet while the folder is removed.
class PrefsTest : public testing::Test {
 protected:
  std::filesystem::path file() const { return temp_ / "prefs.json"; }
  // The name the first file set aside gets; if it is taken, the copies are numbered from ".2" on.
  std::filesystem::path damaged() const { return temp_ / "prefs.json.damaged"; }
  // A missing file is read as JSON null, so a comparison fails cleanly where parsing an empty text
  // would throw.
  json onDisk() const { return json::parse(readWholeFile(file()).value_or("null")); }

  test::LogCapture log_;
  test::TempFolder temp_;
};

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
  // Values that a careless trip through decimal text would change. The last literal is 2^24 + 1,
  // which a float cannot hold, so it is already 16777216 when stored.
  const float floats[] = {0.1f,
                          12.5f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          16777217.0f};
  // The length of 10 is given because the text has a zero byte inside, and construction from a
  // plain literal would stop there.
  const std::string texts[] = {"", "Vivo", "通缉 \"引号\"\n换行\t", std::string("nul\0inside", 10)};
  {
    Prefs prefs(file());
    for (std::size_t i = 0; i < std::size(floats); ++i) prefs.setFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i) prefs.setString("s" + std::to_string(i), texts[i]);
    prefs.setInt("min", std::numeric_limits<int>::min());
    prefs.setInt("max", std::numeric_limits<int>::max());
    prefs.setInt("钱", 150);
    // The empty key is a key like any other.
    prefs.setInt("", 7);
  }  // the destructor saves

  Prefs again(file());
  EXPECT_FALSE(again.dirty());
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float got = again.getFloat("f" + std::to_string(i), 99.0f);
    // Compares bits because -0.0 == 0.0, so an ordinary comparison would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i]))
        << "wrote " << floats[i] << " read " << got;
  }
  for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(again.getString("s" + std::to_string(i), "?"), texts[i]);
  EXPECT_EQ(again.getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.getInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(again.getInt("钱"), 150);
  EXPECT_EQ(again.getInt(""), 7);
  EXPECT_EQ(log_.count("error") + log_.count("warn"), 0) << log_.all();
}

TEST_F(PrefsTest, FileFormat) {
  ASSERT_TRUE(writeFileAtomically(
      file(), R"({"version":1,"prefs":{"QT":{"int":2},"SNS":{"float":12.5},"VersionNum":{"string":"Vivo"}}})"));
  Prefs prefs(file());
  EXPECT_EQ(prefs.getInt("QT"), 2);
  EXPECT_EQ(prefs.getFloat("SNS"), 12.5f);
  EXPECT_EQ(prefs.getString("VersionNum"), "Vivo");
  // On disk every value is wrapped in the name of its type, while toJson gives the bare values.
  EXPECT_EQ(prefs.toJson(), json::parse(R"({"QT":2,"SNS":12.5,"VersionNum":"Vivo"})"));

  prefs.setInt("Level", 3);
  ASSERT_TRUE(prefs.flush());
  // Both sides are parsed, so the order of the keys and the spacing of the file do not matter.
  EXPECT_EQ(onDisk(), json::parse(R"({"version":1,"prefs":{"QT":{"int":2},"SNS":{"float":12.5},
                                      "VersionNum":{"string":"Vivo"},"Level":{"int":3}}})"));

  // Hand edits that mean the obvious thing are taken.
  ASSERT_TRUE(writeFileAtomically(file(), R"({"version":1,"prefs":{"A":{"int":3.0},"B":{"float":2}}})"));
  Prefs edited(file());
  // A whole number written as 3.0 passes as an int, but a real fraction such as 2.5 is a bad
  // entry, as a later test shows.
  EXPECT_EQ(edited.getInt("A"), 3);
  EXPECT_EQ(edited.getFloat("B"), 2.0f);
  EXPECT_EQ(log_.count("error"), 0) << log_.all();
}

TEST_F(PrefsTest, OneTypePerKeyAndDefaults) {
  Prefs prefs(file());
  EXPECT_EQ(prefs.getInt("QT", 4), 4);
  EXPECT_EQ(prefs.getFloat("QT", 1.5f), 1.5f);
  EXPECT_EQ(prefs.getString("QT", "none"), "none");
  EXPECT_FALSE(prefs.hasKey("QT"));

  prefs.setInt("QT", 2);
  EXPECT_EQ(prefs.getInt("QT", 4), 2);
  // Reading under another type gives the caller's default and never converts: the stored 2 does
  // not come back as 2.0.
  EXPECT_EQ(prefs.getFloat("QT", 1.5f), 1.5f);
  EXPECT_EQ(prefs.getString("QT", "none"), "none");

  prefs.setString("QT", "high");  // replaces the int
  EXPECT_EQ(prefs.getInt("QT", 4), 4);
  EXPECT_EQ(prefs.getString("QT"), "high");
  prefs.setFloat("QT", 0.5f);
  EXPECT_EQ(prefs.getString("QT", "none"), "none");
  EXPECT_EQ(prefs.toJson(), json::parse(R"({"QT":0.5})"));

  prefs.deleteKey("QT");
  EXPECT_FALSE(prefs.hasKey("QT"));
  EXPECT_EQ(prefs.getFloat("QT", 1.5f), 1.5f);
}

TEST_F(PrefsTest, WritesOnlyWhenSomethingChanged) {
  Prefs prefs(file());
  EXPECT_FALSE(prefs.dirty());
  // With nothing changed a flush succeeds without touching the disk.
  EXPECT_TRUE(prefs.flush());
  EXPECT_FALSE(std::filesystem::exists(file())) << "nothing to save yet";

  prefs.setInt("QT", 2);
  EXPECT_TRUE(prefs.dirty());
  ASSERT_TRUE(prefs.flush());
  EXPECT_FALSE(prefs.dirty());

  prefs.setInt("QT", 2);
  prefs.setFloat("SNS", 1.0f);
  prefs.flush();
  prefs.setFloat("SNS", 1.0f);
  prefs.setString("Name", "");
  prefs.flush();
  // Neither call alters anything: the name already holds an empty text, and the other key does not
  // exist.
  prefs.setString("Name", "");
  prefs.deleteKey("never there");
  EXPECT_FALSE(prefs.dirty());

  prefs.setFloat("SNS", 0.0f);
  prefs.flush();
  prefs.setFloat("SNS", -0.0f);  // a different value on disk, so it counts
  EXPECT_TRUE(prefs.dirty());
}

TEST_F(PrefsTest, RefusesNonFiniteFloats) {
  Prefs prefs(file());
  prefs.setFloat("SNS", 3.0f);
  ASSERT_TRUE(prefs.flush());
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    // The bad value is dropped with a warning that names the key, so 3.0 stays and the store does
    // not become dirty. JSON has no way to write these values as numbers.
    prefs.setFloat("SNS", bad);
    EXPECT_EQ(prefs.getFloat("SNS"), 3.0f);
  }
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(log_.count("warn", "SNS"), 3) << log_.all();
}

TEST_F(PrefsTest, DamagedFileIsLoggedKeptAsideAndReplaced) {
  // Each of these spoils the file as a whole: it is not JSON, its root is not an object, the
  // version is missing, of the wrong type or not 1, or the prefs are missing or not an object. The
  // version 2 case shows that even a well-formed entry is not taken from such a file.
  const std::string cases[] = {
      "",
      "not json at all",
      R"({"version":1,"prefs":{"QT":{"int":)",  // cut short by a crash of an older writer
      "[1,2,3]",
      R"({"prefs":{}})",
      R"({"version":"1","prefs":{}})",
      R"({"version":2,"prefs":{"QT":{"int":2}}})",
      R"({"version":1})",
      R"({"version":1,"prefs":[]})",
      "{\"version\":1,\"prefs\":{\"A\":{\"string\":\"\xff\xfe\"}}}",  // not UTF-8
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE("file: " + bytes);
    // Frees the first name again; otherwise the copy from the case before would push this one to
    // ".damaged.2".
    std::filesystem::remove_all(damaged());
    Log::clearRecent();
    ASSERT_TRUE(writeFileAtomically(file(), bytes));
    {
      Prefs prefs(file());
      EXPECT_EQ(prefs.toJson(), json::object());
      EXPECT_EQ(log_.count("error", file().string(), "damaged", damaged().string()), 1) << log_.all();
      EXPECT_EQ(readWholeFile(damaged()), bytes);
      // Makes the store dirty so that its destructor writes a good file in place of the bad one.
      prefs.setInt("QT", 1);
    }
    Prefs after(file());
    EXPECT_EQ(after.getInt("QT"), 1);
    // The second start finds a good file, so the copy still holds the bytes of the first.
    EXPECT_EQ(readWholeFile(damaged()), bytes);
  }
}

TEST_F(PrefsTest, GoodEntriesOfAPartlyDamagedFileAreKept) {
  // Two entries are good and eight are bad. 3000000000 is above the int limit of 2147483647, and
  // 1e300 is far above the largest float, about 3.4e38; the others have a wrong, double, missing
  // or unknown type, or no wrapper at all.
  const std::string bytes = R"({"version":1,"prefs":{
      "Good":{"int":5}, "Text":{"string":"好"},
      "WrongType":{"int":"five"}, "TooBig":{"int":3000000000}, "Fraction":{"int":2.5},
      "HugeFloat":{"float":1e300}, "TwoTypes":{"int":1,"float":2}, "NoType":{},
      "Unknown":{"bool":true}, "Bare":7}})";
  ASSERT_TRUE(writeFileAtomically(file(), bytes));
  {
    Prefs prefs(file());
    EXPECT_EQ(prefs.toJson(), json::parse(R"({"Good":5,"Text":"好"})"));
    EXPECT_TRUE(prefs.dirty()) << "the cleaned store has to be written back";
    // All eight are reported in one line, which counts them and names entries such as "Fraction".
    EXPECT_EQ(log_.count("error", file().string(), "8 bad entries", "Fraction"), 1) << log_.all();
    EXPECT_EQ(readWholeFile(damaged()), bytes);
  }
  EXPECT_EQ(onDisk()["prefs"], json::parse(R"({"Good":{"int":5},"Text":{"string":"好"}})"));
}

TEST_F(PrefsTest, AnEarlierDamagedCopyIsNeverOverwritten) {
  ASSERT_TRUE(writeFileAtomically(damaged(), "from last week"));
  ASSERT_TRUE(writeFileAtomically(temp_ / "prefs.json.damaged.2", "from yesterday"));
  ASSERT_TRUE(writeFileAtomically(file(), "today's mess"));
  Prefs prefs(file());
  EXPECT_EQ(readWholeFile(damaged()), "from last week");
  EXPECT_EQ(readWholeFile(temp_ / "prefs.json.damaged.2"), "from yesterday");
  // The first two names are taken, so the new copy gets the next free number.
  EXPECT_EQ(readWholeFile(temp_ / "prefs.json.damaged.3"), "today's mess");
}

TEST_F(PrefsTest, UnreadableFileIsSetAsideToo) {
  std::filesystem::create_directories(file() / "stray");  // a folder where the file should be
  Prefs prefs(file());
  EXPECT_EQ(log_.count("error", file().string(), "cannot read"), 1) << log_.all();
  // The folder was moved aside with its contents, which frees the path for the save below.
  EXPECT_TRUE(std::filesystem::is_directory(damaged() / "stray"));
  prefs.setInt("QT", 1);
  EXPECT_TRUE(prefs.flush());
}

TEST_F(PrefsTest, FailedSaveKeepsEverythingForTheNextTry) {
  const auto folder = temp_ / "sub";
  // A regular file in the folder's place makes every save fail until it is removed.
  ASSERT_TRUE(writeFileAtomically(folder, "a file where the folder should be"));
  auto prefs = std::make_unique<Prefs>(folder / "prefs.json");
  prefs->setInt("QT", 2);
  EXPECT_FALSE(prefs->flush());
  EXPECT_TRUE(prefs->dirty());
  EXPECT_EQ(prefs->getInt("QT"), 2);
  EXPECT_EQ(log_.count("error", "prefs.json"), 1) << log_.all();

  std::filesystem::remove(folder);
  // The unsaved value was kept in memory, and the save creates the missing folder by itself.
  EXPECT_TRUE(prefs->flush());
  // Ends the first store before another one reads the same file.
  prefs.reset();
  EXPECT_EQ(Prefs(folder / "prefs.json").getInt("QT"), 2);
}

TEST_F(PrefsTest, HostileFilesStartFromTheDefaultsWithOneLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  // Once crashed every start: quoting the entry dumped it recursively, 50,000 levels deep.
  const std::string deep = R"({"version":1,"prefs":{"QT":)" + std::string(50000, '[') + std::string(50000, ']') + "}}";
  // The third text is valid JSON, but its entry is a bare string of 300,000 characters with no
  // type around it. It has to be rejected without copying all of it into the log.
  const Case cases[] = {
      {"nested 50,000 deep", deep, "nested deeper than"},
      {"invalid UTF-8 in an entry", "{\"version\":1,\"prefs\":{\"QT\":{\"int\":\"\xff\"}}}", "damaged"},
      {"a pasted document", R"({"version":1,"prefs":{"QT":")" + std::string(300000, 'x') + R"("}})", "bytes)"},
  };
  for (const Case& c : cases) {
    // Clears the log for each case, so the count of 1 belongs to this file alone. When it goes, it
    // puts back the echo setting of the fixture's capture, which is off.
    test::LogCapture log;
    // Removes the whole folder with any copies set aside before; the write below creates it again.
    std::filesystem::remove_all(temp_.path());
    ASSERT_TRUE(writeFileAtomically(file(), c.text));
    Prefs prefs(file());
    EXPECT_EQ(log.count("error", c.logged), 1) << c.name << log.all();
    EXPECT_TRUE(prefs.toJson().empty()) << c.name;
    for (const std::string& line : Log::recent()) EXPECT_LT(line.size(), 2000u) << c.name << ": quoted shortly";
    // By default dump throws on text that is not valid UTF-8, so this fails if raw bytes from the
    // file were quoted in the log.
    EXPECT_NO_THROW(json(Log::recent()).dump()) << c.name << ": the log stays valid UTF-8";
    EXPECT_TRUE(std::filesystem::exists(damaged())) << c.name;
  }
}

TEST_F(PrefsTest, KeysAndTextsThatAreNotUtf8AreStoredReplaced) {
  {
    Prefs prefs(file());
    // The byte ff can never occur in UTF-8. The byte c3 announces a second byte, but "(" cannot be
    // one, so only c3 is replaced by U+FFFD and the bracket stays.
    prefs.setString("name\xff", "a\xc3(b");
  }
  const json all = Prefs(file()).toJson();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.begin().key(), "name\xEF\xBF\xBD");
  EXPECT_EQ(all.begin().value(), "a\xEF\xBF\xBD(b");
}

TEST_F(PrefsTest, APipeInTheFilesPlaceNeitherHangsTheStartNorIsReplaced) {
  // Opening a pipe for reading normally blocks until someone writes to it, so the store has to
  // find out what the path is before a plain read.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  Prefs prefs(file());
  EXPECT_EQ(log_.count("error", "not a regular file"), 1) << log_.all();
  prefs.setInt("QT", 1);
  // A pipe is not moved aside like a damaged file, so the path stays occupied and the save is
  // refused.
  EXPECT_FALSE(prefs.flush());
  EXPECT_TRUE(std::filesystem::is_fifo(file()));
}

TEST_F(PrefsTest, ASymlinkedFileIsWrittenWhereItPoints) {
  const auto elsewhere = temp_ / "synced" / "prefs.json";
  std::filesystem::create_directories(elsewhere.parent_path());
  // The link points to a file that does not exist yet, so the first save has to create the target.
  // Renaming a new file over the link would replace the link itself.
  std::filesystem::create_symlink(elsewhere, file());
  {
    Prefs prefs(file());
    prefs.setInt("QT", 4);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
  EXPECT_EQ(Prefs(elsewhere).getInt("QT"), 4);
}

TEST_F(PrefsTest, AFolderThatCannotBeWrittenIsReportedOnceWithTheReason) {
  const auto folder = temp_ / "sub";
  ASSERT_TRUE(writeFileAtomically(folder, "a file where the folder should be"));
  Prefs prefs(folder / "prefs.json");
  // Five failed saves in a row leave a single error line, so a store that is flushed often does
  // not flood the log.
  for (int i = 0; i < 5; ++i) {
    prefs.setInt("QT", i);
    EXPECT_FALSE(prefs.flush());
  }
  EXPECT_EQ(log_.count("error", "prefs.json"), 1) << log_.all();
  std::filesystem::remove(folder);
  // The first save that works ends the silence and reports how many tries had failed.
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(log_.count("info", "saved after 5 failed tries"), 1) << log_.all();
}

}  // namespace
}  // namespace gx
