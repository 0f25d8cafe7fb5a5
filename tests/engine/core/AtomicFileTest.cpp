/*
 * Checks that a file write either replaces the whole target or leaves it as it was, and that
 * temporary files do not pile up. The tests work in temporary folders of their own, write or
 * provoke a failure, then read back the contents and count the folder's entries to find leftovers.
 * Temporaries of killed writes are swept separately, judged by the process id in their names.
 */
#include "engine/core/AtomicFile.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/core/TempFolder.h"

namespace gx {
namespace {

// Counts hidden files too but does not descend into subfolders, so a leftover with a leading dot
// shows up.
int entriesIn(const std::filesystem::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(AtomicFile, WritesReplacesAndReadsBackEveryByte) {
  test::TempFolder temp;
  std::string bytes;
  // All byte values, with NUL and line ends among them, would expose a text-mode write or a stop
  // at the first zero.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  bytes += "\r\n存档";

  const auto file = temp / "a" / "b" / "save.bin";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(file, bytes, &error)) << error;
  EXPECT_EQ(readWholeFile(file), bytes);

  ASSERT_TRUE(writeFileAtomically(file, "short"));
  EXPECT_EQ(readWholeFile(file), "short");
  // An empty file must read back as an empty string, distinct from the nullopt of a missing one.
  ASSERT_TRUE(writeFileAtomically(file, ""));
  EXPECT_EQ(readWholeFile(file), "");

  EXPECT_EQ(entriesIn(file.parent_path()), 1) << "a temporary file was left behind";
}

TEST(AtomicFile, FailureLeavesTheTargetAndNoTemporaryFile) {
  test::TempFolder temp;
  // A folder in the target's place makes the final rename fail after the data was written.
  const auto target = temp / "prefs.json";
  std::filesystem::create_directories(target / "inside");

  std::string error;
  EXPECT_FALSE(writeFileAtomically(target, "new", &error));
  EXPECT_NE(error.find("prefs.json"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
  EXPECT_EQ(entriesIn(temp.path()), 1) << "a temporary file was left behind";

  // A file where a parent folder should be.
  ASSERT_TRUE(writeFileAtomically(temp / "blocker", "keep me"));
  error.clear();
  EXPECT_FALSE(writeFileAtomically(temp / "blocker" / "x.txt", "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readWholeFile(temp / "blocker"), "keep me");
  EXPECT_FALSE(writeFileAtomically(temp / "blocker" / "x.txt", "no error out-parameter"));
}

TEST(AtomicFile, ReadGivesNothingForMissingOrNonFiles) {
  test::TempFolder temp;
  EXPECT_EQ(readWholeFile(temp / "missing"), std::nullopt);
  EXPECT_EQ(readWholeFile(temp.path()), std::nullopt);
}

TEST(AtomicFile, TemporaryFilesOfKilledWritesAreRemovedAtStartAndNothingElse) {
  test::TempFolder temp;
  // A pid far above any kernel's limit is no running process; ours is, and writes now.
  ASSERT_TRUE(writeFileAtomically(temp / ".prefs.json.tmp99999999-3", "cut short"));
  ASSERT_TRUE(writeFileAtomically(temp / ".GunSave.zarnu.tmp99999998-0", "cut short"));
  ASSERT_TRUE(writeFileAtomically(temp / "prefs.json", "kept"));
  ASSERT_TRUE(writeFileAtomically(temp / ".notes.tmp", "kept: not one of ours"));
  ASSERT_TRUE(writeFileAtomically(temp / ".prefs.json.tmp1-0", "kept: pid 1 is alive"));
  EXPECT_EQ(removeStaleTemporaryFiles(temp.path()), 2);
  // Five files minus the two with dead process ids: prefs.json, the .notes.tmp without an id, and
  // the one of pid 1 remain.
  EXPECT_EQ(entriesIn(temp.path()), 3);
  EXPECT_TRUE(std::filesystem::exists(temp / "prefs.json"));
}

}  // namespace
}  // namespace gx
