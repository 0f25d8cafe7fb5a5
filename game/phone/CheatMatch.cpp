#include "game/phone/CheatMatch.h"

#include <cstdint>

namespace {

// One code point and its length, or the lone byte (length 1, `valid` false) when the bytes
// at `at` are not a well-formed UTF-8 sequence.
struct Decoded {
  char32_t c;
  size_t length;
  bool valid;
};

Decoded decodeAt(std::string_view s, size_t at) {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(s[at + i]); };
  const uint8_t lead = b(0);
  if (lead < 0x80) return {lead, 1, true};
  const size_t n = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (n == 0 || at + n > s.size()) return {lead, 1, false};
  char32_t c = lead & (0xFF >> (n + 1));
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return {lead, 1, false};
    c = (c << 6) | (b(i) & 0x3F);
  }
  const bool overlong = (n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF));
  if (overlong || (c >= 0xD800 && c <= 0xDFFF)) return {lead, 1, false};
  return {c, n, true};
}

char32_t smallForm(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // Full-width letters and digits, as a Chinese keyboard types them, are the plain ones.
  if (c >= 0xFF21 && c <= 0xFF3A) return c - 0xFF21 + 'a';
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0xFF41 + 'a';
  if (c >= 0xFF10 && c <= 0xFF19) return c - 0xFF10 + '0';
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;  // Latin-1 capitals
  if (c == 0x178) return 0xFF;  // Ÿ
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs capital and small side by side; the run from Ĺ to Ň and from
    // Ź to Ž starts on an odd code point.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddPairs ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;  // Greek
  if (c == 0x3C2) return 0x3C3;                               // final sigma
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string CheatMatch::fold(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Decoded d = decodeAt(text, at);
    if (d.valid) {
      append(out, smallForm(d.c));
    } else {
      out += text[at];
    }
    at += d.length;
  }
  return out;
}

int CheatMatch::find(std::string_view typed, const std::vector<std::string>& codes) {
  const std::string wanted = fold(typed);
  for (size_t i = 0; i < codes.size(); ++i)
    if (fold(codes[i]) == wanted) return static_cast<int>(i);
  return -1;
}
