#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/save/SaveRecord.h"

namespace gx::save {

// Decodes one saved object from the binary record stream the game's save files use: the
// header, libraries, one class with its member names and types, member values (primitives
// inline, arrays by reference, inline or null), single primitive arrays and the end mark.
// Anything else, anything cut short, or any length that reaches past the bytes left is
// damage: nothing is returned and error says what and where.
class RecordReader {
 public:
  static std::optional<SaveRecord> decode(std::string_view bytes, std::string& error);
};

}  // namespace gx::save
