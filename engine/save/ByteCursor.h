#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gx::save {

// Reads little-endian values off a byte run and never past its end: every read checks what
// is left first and reports a shortfall instead of reading on.
class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}

  size_t left() const { return bytes_.size() - at_; }
  size_t offset() const { return at_; }

  bool byte(uint8_t& out);
  bool int32(int32_t& out);
  // A length-prefixed text: the length as 7-bit groups, low first, at most five of them.
  // A length past what is left fails before anything is allocated.
  bool text(std::string& out);
  bool raw(size_t count, std::string_view& out);

  // Why the last read failed.
  const std::string& problem() const { return problem_; }

 private:
  bool fail(std::string why);

  std::string_view bytes_;
  size_t at_ = 0;
  std::string problem_;
};

}  // namespace gx::save
