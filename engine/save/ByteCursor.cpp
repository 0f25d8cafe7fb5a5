/*
 * Walks a byte run by one shared offset: a read compares its need with what is left, then takes
 * the bytes and steps past them. A shortfall goes through fail(), which records the reason with
 * the offset and returns false for the caller to pass on.
 */
#include "engine/save/ByteCursor.h"

#include <fmt/format.h>

namespace gx::save {

bool ByteCursor::fail(std::string why) {
  problem_ = fmt::format("{} at byte {}", why, at_);
  return false;
}

bool ByteCursor::byte(uint8_t& out) {
  if (left() < 1) return fail("the file ends early");
  out = static_cast<uint8_t>(bytes_[at_++]);
  return true;
}

bool ByteCursor::int32(int32_t& out) {
  if (left() < 4) return fail("the file ends early");
  uint32_t v = 0;
  // Shifting makes the result independent of the host's byte order: 01 02 00 00 gives 513.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
  at_ += 4;
  out = static_cast<int32_t>(v);
  return true;
}

bool ByteCursor::text(std::string& out) {
  uint32_t length = 0;
  for (int group = 0;; ++group) {
    uint8_t b = 0;
    if (!byte(b)) return false;
    // The fifth group may only hold the top bits of a 31-bit length.
    if (group == 4 && b > 0x07) return fail("a text length longer than five bytes");
    // Bytes AC 02 give 44, then 2 << 7 = 256, together 300.
    length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
    if (!(b & 0x80)) break;
  }
  if (length > left()) return fail(fmt::format("a text of {} bytes with {} left", length, left()));
  out.assign(bytes_.substr(at_, length));
  at_ += length;
  return true;
}

bool ByteCursor::raw(size_t count, std::string_view& out) {
  if (count > left()) return fail(fmt::format("{} bytes wanted with {} left", count, left()));
  out = bytes_.substr(at_, count);
  at_ += count;
  return true;
}

}  // namespace gx::save
