#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 helpers for labels and text fields. Malformed bytes decode to U+FFFD, so a bad
// text shows a replacement mark instead of cutting the label short.
namespace gx::utf8 {

std::vector<char32_t> decode(std::string_view text);
void append(std::string& out, char32_t c);
// The first `characters` characters.
std::string truncate(std::string_view text, size_t characters);
// Without its last character.
std::string dropLast(std::string_view text);

}  // namespace gx::utf8
