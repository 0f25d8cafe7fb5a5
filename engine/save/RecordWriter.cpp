/*
 * Builds the stream front to back in one byte string, so the order of the calls is the format.
 * Member names, kinds and types go out as three parallel runs, then the values in the same order.
 * Array contents come after the object, and both passes over the members must skip the same ones
 * for references and arrays to agree.
 */
#include "engine/save/RecordWriter.h"

#include <cstdint>

#include "engine/save/RecordTags.h"

namespace gx::save {

namespace {

constexpr int32_t kObjectId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;

class Out {
 public:
  void byte(uint8_t b) { bytes_.push_back(static_cast<char>(b)); }
  // Low byte first whatever the machine's own order; -1 becomes FF FF FF FF.
  void int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(u >> (8 * i)));
  }
  // The prefix counts bytes, not characters, seven bits at a time from the lowest, with the high
  // bit set while more follow: 300 goes out as AC 02. An empty string still needs its single 00,
  // hence the do loop.
  void text(const std::string& s) {
    auto length = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      if (length) b |= 0x80;
      byte(b);
    } while (length);
    bytes_ += s;
  }
  void element(Primitive type, int32_t v) {
    if (type == Primitive::Int32)
      int32(v);
    else
      byte(v != 0 ? 1 : 0);
  }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace

std::string RecordWriter::encode(const SaveRecord& record) {
  Out out;
  out.byte(tag::kHeader);
  out.int32(kObjectId);
  out.int32(-1);
  out.int32(1);
  out.int32(0);

  out.byte(tag::kLibrary);
  out.int32(kLibraryId);
  out.text(record.libraryName);

  out.byte(tag::kClassWithMembersAndTypes);
  out.int32(kObjectId);
  out.text(record.className);
  out.int32(static_cast<int32_t>(record.members.size()));
  for (const SaveMember& m : record.members) out.text(m.name);
  for (const SaveMember& m : record.members) out.byte(m.array ? tag::kKindPrimitiveArray : tag::kKindPrimitive);
  for (const SaveMember& m : record.members) out.byte(static_cast<uint8_t>(m.type));
  out.int32(kLibraryId);

  int32_t nextArray = kFirstArrayId;
  for (const SaveMember& m : record.members) {
    if (!m.array) {
      out.element(m.type, m.values.empty() ? 0 : m.values.front());
    } else if (m.null) {
      out.byte(tag::kObjectNull);
    } else {
      out.byte(tag::kMemberReference);
      out.int32(nextArray++);
    }
  }
  // Counting restarts so the ids repeat: for array, null, array both passes give 3 and 4.
  nextArray = kFirstArrayId;
  for (const SaveMember& m : record.members) {
    if (!m.array || m.null) continue;
    out.byte(tag::kArraySinglePrimitive);
    out.int32(nextArray++);
    out.int32(static_cast<int32_t>(m.values.size()));
    out.byte(static_cast<uint8_t>(m.type));
    for (int32_t v : m.values) out.element(m.type, v);
  }
  out.byte(tag::kMessageEnd);
  return out.take();
}

}  // namespace gx::save
