/*
 * Holds RecordWriter and RecordReader to one binary layout by comparing both with a hand-written
 * byte string, kTwoArrays. The writer must produce it exactly from twoArrays(), and the reader
 * must turn it back into the same values. The later tests cut it, splice it or overwrite bytes at
 * fixed offsets, so any change to its contents moves the positions they rely on. A refused stream
 * must give no record and leave a reason in the error string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/save/RecordReader.h"
#include "engine/save/RecordWriter.h"

namespace {

using gx::save::Primitive;
using gx::save::RecordReader;
using gx::save::RecordWriter;
using gx::save::SaveMember;
using gx::save::SaveRecord;

// Appends one char at a time so that zero bytes stay in the string; building it from a C string
// would stop at the first zero. The cast lets bytes such as 0xFF be written as plain ints.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// The numbers show sign and byte order: -2 is stored as FE FF FF FF, and 258, which is 0x0102, as
// 02 01 00 00.
SaveRecord twoArrays() {
  return {"GunSave", "L", {{"b", Primitive::Boolean, true, false, {1, 0}}, {"a", Primitive::Int32, true, false, {-2, 258}}}};
}

// Every byte as the .NET formatter lays it out, for a record with a flag list and a number list.
const std::string kTwoArrays =
    bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,  // header
           0x0C, 2, 0, 0, 0, 1, 'L',                                        // library
           0x05, 1, 0, 0, 0, 7, 'G', 'u', 'n', 'S', 'a', 'v', 'e', 2, 0, 0, 0, 1, 'b', 1, 'a', 0x07, 0x07, 0x01,
           0x08, 2, 0, 0, 0,                                   // class
           0x09, 3, 0, 0, 0, 0x09, 4, 0, 0, 0,                 // references
           0x0F, 3, 0, 0, 0, 2, 0, 0, 0, 0x01, 1, 0,           // flags
           0x0F, 4, 0, 0, 0, 2, 0, 0, 0, 0x08, 0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0, 0,  // numbers
           0x0B});

TEST(RecordStream, WritesTheFormattersLayoutByteForByteAndReadsItBack) {
  EXPECT_EQ(RecordWriter::encode(twoArrays()), kTwoArrays);
  std::string error;
  const auto back = RecordReader::decode(kTwoArrays, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->className, "GunSave");
  EXPECT_EQ(back->libraryName, "L");
  ASSERT_EQ(back->members.size(), 2u);
  EXPECT_EQ(back->member("b")->values, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(back->member("a")->values, (std::vector<int32_t>{-2, 258}));

  // A primitive member's value sits right after the class, with no record byte before it.
  const SaveRecord money{"Money", "L", {{"TotalMoney", Primitive::Int32, false, false, {INT32_MIN}}}};
  const std::string encoded = RecordWriter::encode(money);
  // The last five bytes are the value, low byte first (INT32_MIN is 0x80000000, hence 00 00 00
  // 80), and then the 0x0B end mark.
  EXPECT_EQ(encoded.substr(encoded.size() - 5), bytes({0x00, 0x00, 0x00, 0x80, 0x0B}));
  const auto m = RecordReader::decode(encoded, error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->member("TotalMoney")->values.at(0), INT32_MIN);
}

TEST(RecordStream, LongNamesTakeAMultiByteLength) {
  SaveRecord r = twoArrays();
  r.libraryName = std::string(300, 'x');  // 300 = 0xAC 0x02
  const std::string encoded = RecordWriter::encode(r);
  // The name's length starts at byte 22, after the 17-byte header, the record byte and a four-byte
  // id. Each length byte holds seven bits, lowest first, and its top bit says another follows: 300
  // is 2 * 128 + 44, so 44 | 0x80 gives 0xAC and then comes 2.
  EXPECT_EQ(encoded.substr(22, 2), bytes({0xAC, 0x02}));
  std::string error;
  const auto back = RecordReader::decode(encoded, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->libraryName, r.libraryName);
}

// Other valid arrangements of the same stream: an array written where the member stands,
// an array that is null, an array record before the class refers to it.
TEST(RecordStream, ReadsInlineNullAndEarlyArrays) {
  // Bytes 0 to 52 run through the class record and stop just before the two references, so what is
  // appended stands where the reader expects the member values.
  const std::string head = kTwoArrays.substr(0, 53);
  const std::string inlineAndNull = head + bytes({0x0F, 3, 0, 0, 0, 1, 0, 0, 0, 0x01, 1, 0x0A, 0x0B});
  std::string error;
  auto r = RecordReader::decode(inlineAndNull, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->member("b")->values, std::vector<int32_t>{1});
  EXPECT_TRUE(r->member("a")->null);

  // Bytes 63 to 92 are the two array records and 24 to 62 the class with its references. Swapping
  // them makes ids 3 and 4 known before a member asks for them. The end mark at byte 93 is in
  // neither piece, so it is added again.
  const std::string early = kTwoArrays.substr(0, 24) + kTwoArrays.substr(63, 30) + kTwoArrays.substr(24, 39) + bytes({0x0B});
  r = RecordReader::decode(early, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->member("a")->values, (std::vector<int32_t>{-2, 258}));
}

TEST(RecordStream, EveryCutShortFileIsDamageNotACrash) {
  // The bound leaves out the full length, so the longest piece lacks just the end mark and must
  // still be refused.
  for (size_t n = 0; n < kTwoArrays.size(); ++n) {
    std::string error;
    EXPECT_FALSE(RecordReader::decode(kTwoArrays.substr(0, n), error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
}

TEST(RecordStream, RefusesDamageWithAReason) {
  struct Case {
    const char* what;
    std::string file;
    const char* reason;
  };
  std::string s = kTwoArrays;
  // Overwrites without changing the length, so the table can use kTwoArrays offsets: 1 is the root
  // id, 9 the version, 22 the library name's length, 37 the member count, 45 and 47 the first
  // member's kind and type, 49 the library id, 54 the first reference, 63 the first array record
  // and 68 its length. Taking f by value keeps s whole for the next row.
  const auto patched = [](std::string f, size_t at, std::string with) { return f.replace(at, with.size(), with); };
  const Case cases[] = {
      {"foreign file", "PK\x03\x04 not ours", "not a save file"},
      {"other version", patched(s, 9, bytes({2})), "version"},
      {"six-byte text length", patched(s, 22, bytes({0x81, 0x80, 0x80, 0x80, 0x80, 0x01})), "five bytes"},
      {"text longer than the file", patched(s, 22, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})), "text of 2147483647 bytes"},
      {"member count past the file", patched(s, 37, bytes({0xFF, 0xFF, 0xFF, 0x7F})), "members with"},
      {"negative member count", patched(s, 37, bytes({0xFF, 0xFF, 0xFF, 0xFF})), "members with"},
      {"array length past the file", patched(s, 68, bytes({0x00, 0x00, 0x00, 0x40})), "entries with"},
      {"negative array length", patched(s, 68, bytes({0xFF, 0xFF, 0xFF, 0xFF})), "entries with"},
      {"reference to nothing", patched(s, 54, bytes({9})), "missing"},
      {"array of another type", patched(s, 47, bytes({0x08})), "another type"},
      {"unknown record", patched(s, 63, bytes({0x07})), "not one a save file holds"},
      {"member of a class type", patched(s, 45, bytes({0x04})), "kind 4"},
      {"library not given", patched(s, 49, bytes({5})), "library 5"},
      {"root is another object", patched(s, 1, bytes({7})), "root"},
      {"bytes after the end", s + "x", "after the end mark"},
      {"no object", s.substr(0, 24) + bytes({0x0B}), "no object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RecordReader::decode(c.file, error)) << c.what;
    // Matching a piece of the message proves the stream was refused for the damage made here and
    // not for some other reason met earlier.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
