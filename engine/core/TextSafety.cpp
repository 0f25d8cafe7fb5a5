/*
 * Checks and repairs text by walking it one UTF-8 sequence at a time. A single helper judges
 * whether a well-formed sequence starts at a given byte, and the validator, the repair and the
 * data-file check all step forward by the length it returns. Shortening cuts first and repairs
 * afterwards, so its work stays bounded by the limit and not by the input.
 */
#include "engine/core/TextSafety.h"

#include <fmt/format.h>

namespace gx {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at text[i], or 0 (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF).
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  // Bounds for the second byte only, narrowed below for four lead bytes. E0 80 80 fails because E0
  // needs at least A0 next, which rules out the overlong form.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read; a sequence cut off by the end of the text
  // counts as malformed.
  if (i + n > text.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

bool TextSafety::isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string TextSafety::validUtf8(std::string_view text) {
  if (isValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) {
      out += kReplacement;
      // Moves a single byte so that good text right after a broken sequence survives: E2 82 41
      // becomes two replacements and then 'A'.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string TextSafety::dataTextProblem(std::string_view text) {
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') ++line;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
      return fmt::format("line {}: control character 0x{:02X} is not allowed", line, c);
    const std::size_t n = sequenceLength(text, i);
    if (n == 0) return fmt::format("line {}: byte 0x{:02X} is not UTF-8", line, c);
    i += n;
  }
  return {};
}

std::string TextSafety::shortened(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return validUtf8(text);
  // The text is longer than maxBytes here, so text[cut] is in range. With a limit of 2, the bytes
  // 61 C3 A9 62 step back from A9 to a cut of 1, giving "a... (4 bytes)".
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return validUtf8(text.substr(0, cut)) + fmt::format("... ({} bytes)", text.size());
}

}  // namespace gx
