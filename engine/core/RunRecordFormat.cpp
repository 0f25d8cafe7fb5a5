/*
 * Turns input events into small JSON objects, and bytes into hex text and back. In an event "t"
 * tells the kind, and the other keys hold just the fields recorded for that kind.
 */
#include "engine/core/RunRecordFormat.h"

#include <nlohmann/json.hpp>

namespace gx::record_format {

nlohmann::json eventJson(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::TouchDown: return {{"t", "down"}, {"id", e.id}, {"x", e.position.x}, {"y", e.position.y}};
    case Kind::TouchMove: return {{"t", "move"}, {"id", e.id}, {"x", e.position.x}, {"y", e.position.y}};
    case Kind::TouchUp: return {{"t", "up"}, {"id", e.id}};
    case Kind::KeyDown: return {{"t", "keydown"}, {"key", keyName(e.key)}};
    case Kind::KeyUp: return {{"t", "keyup"}, {"key", keyName(e.key)}};
    case Kind::Axis: return {{"t", "axis"}, {"name", e.name}, {"v", e.value}};
    case Kind::Acceleration: return {{"t", "tilt"}, {"x", e.vector.x}, {"y", e.vector.y}, {"z", e.vector.z}};
    case Kind::Text: return {{"t", "text"}, {"s", e.name}};
  }
  // Reached only when kind holds none of the values above; the result is a JSON null.
  return {};
}

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, because a negative char would index before the start of kDigits. Byte 0xAF gives 10
  // and 15, so "af".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> fromHex(std::string_view hex) {
  // Digits are read in pairs, so an odd length would run past the end. Empty input gives an empty
  // string, not nullopt.
  if (hex.size() % 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

}  // namespace gx::record_format
