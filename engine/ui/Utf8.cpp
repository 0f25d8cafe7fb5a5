/*
 * Converts between UTF-8 bytes and code points, and shortens strings without splitting a
 * character. Decoding, truncating and dropping the last character all step through next(), so they
 * agree on where a character ends, even in malformed text. Each step moves at least one byte, so
 * the loops end.
 */
#include "engine/ui/Utf8.h"

namespace gx::utf8 {

namespace {

// Length of the sequence at `i` and its character; 1 and U+FFFD when malformed.
std::pair<size_t, char32_t> next(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
  if (len == 0 || i + len > s.size()) return {1, U'\uFFFD'};
  if (len == 1) return {1, b};
  char32_t c = b & (0x7f >> len);
  for (size_t k = 1; k < len; ++k) {
    auto cont = static_cast<unsigned char>(s[i + k]);
    // Skips just the lead byte, so the byte that broke the sequence is read afresh: C3 41 gives
    // U+FFFD, then 'A'.
    if ((cont >> 6) != 0x2) return {1, U'\uFFFD'};
    c = (c << 6) | (cont & 0x3f);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms, surrogates and values past U+10FFFF have a sound byte pattern, so the whole
  // sequence becomes one mark.
  if (c < kMin[len] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return {len, U'\uFFFD'};
  return {len, c};
}

}  // namespace

std::vector<char32_t> decode(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto [len, c] = next(text, i);
    out.push_back(c);
    i += len;
  }
  return out;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC.
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

std::string truncate(std::string_view text, size_t characters) {
  size_t i = 0;
  for (size_t n = 0; i < text.size() && n < characters; ++n) i += next(text, i).first;
  return std::string(text.substr(0, i));
}

std::string dropLast(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size();) {
    // Ends up at the start of the final character; empty text leaves it 0.
    last = i;
    i += next(text, i).first;
  }
  return std::string(text.substr(0, last));
}

}  // namespace gx::utf8
