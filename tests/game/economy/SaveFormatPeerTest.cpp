/*
 * Compares the save format with a second implementation, reached through FormatterPeer, in both
 * directions. In one, the peer writes a file, it is decoded here, and the values are compared; gun
 * and money records are also encoded again and compared byte for byte. In the other, a record is
 * written here and the peer reports what it read as text. Shared builders supply the same lists to
 * both sides. The peer tests are skipped when the peer is not ready, while the last test needs no
 * peer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/save/RecordReader.h"
#include "engine/save/RecordWriter.h"
#include "engine/save/SaveFile.h"
#include "game/economy/GunSave.h"
#include "game/economy/Money.h"
#include "game/economy/Property.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/game/economy/FormatterPeer.h"

namespace {

using gx::test::FormatterPeer;

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper. It also declares the local name peer that the tests go on to use.
#define NEED_PEER()                                          \
  FormatterPeer& peer = FormatterPeer::get();                \
  if (!peer.ready()) GTEST_SKIP() << peer.why();

// Builds one argument of a peer command, and also the text expected back. The command is split by
// spaces, so an empty list is sent as a dash to keep its place; {1, 0, 1} becomes 1,0,1.
std::string list(const std::vector<int32_t>& v) {
  if (v.empty()) return "-";
  std::string s;
  for (int32_t x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
  return s;
}
std::string list(const std::vector<bool>& v) { return list(std::vector<int32_t>(v.begin(), v.end())); }

// Flags are set at 1, 4, 7 and so on, and ammunition follows the index, 993 at index 1, so a
// shifted or reordered list shows up. The ends are then replaced by the smallest and largest
// int32; a list of one gets only the smallest.
GunSave guns(size_t n) {
  GunSave g;
  g.boughtGuns.assign(n, false);
  g.ammo.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    g.boughtGuns[i] = i % 3 == 1;
    g.ammo[i] = static_cast<int32_t>(i * 1000) - 7;
  }
  if (n > 0) g.ammo.front() = INT32_MIN;
  if (n > 1) g.ammo.back() = INT32_MAX;
  return g;
}

// Sets the flag at even positions, so a size of 3 gives 1,0,1.
Property estate(size_t n) {
  Property p;
  p.RealEstate.assign(n, false);
  for (size_t i = 0; i < n; i += 2) p.RealEstate[i] = true;
  return p;
}

// The peer's file must decode to the record, and encoding the record with the peer's
// library name must give the peer's very bytes.
gx::save::SaveRecord readPeerFile(const std::filesystem::path& file, std::string& peerBytes) {
  peerBytes = gx::readWholeFile(file).value_or("");
  std::string error;
  auto record = gx::save::RecordReader::decode(peerBytes, error);
  EXPECT_TRUE(record) << error;
  // A fatal assertion cannot be used in a function that returns a value. An empty record goes back
  // instead, and the caller's own ASSERT on fromRecord stops the test.
  return record.value_or(gx::save::SaveRecord{});
}

TEST(SaveFormatPeer, FormatterFilesReadHereAndMatchOurBytes) {
  NEED_PEER();
  gx::test::TempFolder dir;
  bool ok = false;
  for (size_t n : {0u, 1u, 15u, 20u}) {
    const GunSave want = guns(n);
    peer.run("gun '" + (dir / "g").string() + "' " + list(want.boughtGuns) + " " + list(want.ammo), ok);
    ASSERT_TRUE(ok);
    std::string bytes, error;
    gx::save::SaveRecord r = readPeerFile(dir / "g", bytes);
    // Reports a record of the wrong name or shape through error, which is why the loop stops here
    // before got is dereferenced.
    const auto got = GunSave::fromRecord(r, error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->boughtGuns, want.boughtGuns) << n;
    EXPECT_EQ(got->ammo, want.ammo) << n;
    gx::save::SaveRecord ours = want.toRecord();
    ours.libraryName = r.libraryName;
    EXPECT_EQ(gx::save::RecordWriter::encode(ours), bytes) << n;
  }
  for (int32_t money : {0, -1, 50100, INT32_MIN, INT32_MAX}) {
    peer.run("money '" + (dir / "m").string() + "' " + std::to_string(money), ok);
    ASSERT_TRUE(ok);
    std::string bytes, error;
    gx::save::SaveRecord r = readPeerFile(dir / "m", bytes);
    const auto got = Money::fromRecord(r, error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->TotalMoney, money);
    gx::save::SaveRecord ours = got->toRecord();
    ours.libraryName = r.libraryName;
    EXPECT_EQ(gx::save::RecordWriter::encode(ours), bytes) << money;
  }
  // Properties are compared by value only; the bytes are fetched because readPeerFile hands them
  // out.
  for (size_t n : {3u, 12u}) {
    const Property want = estate(n);
    peer.run("property '" + (dir / "p").string() + "' " + list(want.RealEstate), ok);
    ASSERT_TRUE(ok);
    std::string bytes, error;
    gx::save::SaveRecord r = readPeerFile(dir / "p", bytes);
    const auto got = Property::fromRecord(r, error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->RealEstate, want.RealEstate);
  }
}

TEST(SaveFormatPeer, OurFilesReadInTheFormatterWithEqualValues) {
  NEED_PEER();
  gx::test::TempFolder dir;
  bool ok = false;
  // Writes the record here and returns the peer's one-line account of it. The shared ok is
  // overwritten by each call, so it is checked after each one.
  const auto read = [&](const gx::save::SaveRecord& r) {
    gx::save::SaveFile::write(dir / "f", r);
    return peer.run("read '" + (dir / "f").string() + "'", ok);
  };
  for (size_t n : {0u, 1u, 15u, 20u}) {
    const GunSave g = guns(n);
    EXPECT_EQ(read(g.toRecord()), "GunSave " + list(g.boughtGuns) + " " + list(g.ammo));
    EXPECT_TRUE(ok);
  }
  for (int32_t money : {0, -20, INT32_MIN, INT32_MAX}) {
    Money m;
    m.TotalMoney = money;
    EXPECT_EQ(read(m.toRecord()), "Money " + std::to_string(money));
    EXPECT_TRUE(ok);
  }
  for (size_t n : {3u, 10u, 12u}) {
    const Property p = estate(n);
    EXPECT_EQ(read(p.toRecord()), "Property " + list(p.RealEstate));
    EXPECT_TRUE(ok);
  }
}

// A file of one record where another belongs decodes, but is not taken for it.
TEST(SaveRecords, AFileOfAnotherRecordIsRefused) {
  std::string error;
  EXPECT_FALSE(GunSave::fromRecord(Money{}.toRecord(), error));
  EXPECT_NE(error.find("holds a Money, not a GunSave"), std::string::npos) << error;
  gx::save::SaveRecord swapped = GunSave{}.toRecord();
  // The record keeps its name and its members, and only the type of the first, boughtGuns, is
  // changed. This gets past the name check and reaches the check on the member itself.
  swapped.members[0].type = gx::save::Primitive::Int32;
  EXPECT_FALSE(GunSave::fromRecord(swapped, error));
  EXPECT_NE(error.find("GunSave.boughtGuns is not a list of flags"), std::string::npos) << error;
}

}  // namespace
