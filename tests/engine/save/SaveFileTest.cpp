/*
 * Follows a save file through SaveFile's write and read in a temporary folder. A read must tell a
 * file that was never written from one that loads and from one that cannot be decoded. Damaged
 * content is moved aside under a new name, which leaves the original path free for the next save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/save/RecordWriter.h"
#include "engine/save/SaveFile.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace {

using gx::save::Primitive;
using gx::save::SaveFile;
using gx::save::SaveRecord;

const SaveRecord kMoney{"Money", "L", {{"TotalMoney", Primitive::Int32, false, false, {42}}}};

TEST(SaveFile, MissingLoadedAndDamagedFilesAreToldApart) {
  gx::test::TempFolder dir;
  gx::test::LogCapture log;
  const auto file = dir / "BankSave.zarnu";
  EXPECT_EQ(SaveFile::read(file).status, SaveFile::Status::Missing);

  ASSERT_TRUE(SaveFile::write(file, kMoney));
  const SaveFile::Read good = SaveFile::read(file);
  ASSERT_EQ(good.status, SaveFile::Status::Loaded);
  EXPECT_EQ(good.record.member("TotalMoney")->values.at(0), 42);

  // Damaged twice: both copies are kept, the file itself is gone so the game plays on.
  for (const char* aside : {"BankSave.zarnu.damaged", "BankSave.zarnu.damaged.2"}) {
    // The second round writes to the path the first one vacated. The plain ".damaged" name is
    // taken by then, so this copy must get ".damaged.2" and leave the earlier one untouched.
    ASSERT_TRUE(gx::writeFileAtomically(file, "garbage"));
    const SaveFile::Read bad = SaveFile::read(file);
    EXPECT_EQ(bad.status, SaveFile::Status::Damaged);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(gx::readWholeFile(dir / aside), "garbage");
  }
  // One error for each damaged read; the missing file and the good one add none with this text.
  EXPECT_EQ(log.count("error", "BankSave.zarnu is damaged"), 2);
}

TEST(SaveFile, SavingTheSameRecordTwiceGivesTheSameBytes) {
  gx::test::TempFolder dir;
  ASSERT_TRUE(SaveFile::write(dir / "a", kMoney));
  const auto first = gx::readWholeFile(dir / "a");
  ASSERT_TRUE(SaveFile::write(dir / "a", kMoney));
  EXPECT_EQ(gx::readWholeFile(dir / "a"), first);
  // The file holds the encoded record and nothing more, so there is no wrapper or timestamp that
  // could differ between saves.
  EXPECT_EQ(first, gx::save::RecordWriter::encode(kMoney));
}

}  // namespace
