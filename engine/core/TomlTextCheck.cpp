#include "engine/core/TomlTextCheck.h"

#include <fmt/format.h>

#include <cstddef>

namespace gx {

namespace {

// The characters the library's whitespace table has no answer for.
bool libraryCannotClassify(char32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x3057) ||
         (c >= 0xFB26 && c <= 0xFEFE);
}

bool isSpaceOrLineEnd(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

enum class Place { Outside, Comment, Basic, Literal, MultiLineBasic, MultiLineLiteral };

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::string problem() {
    while (at_ < text_.size()) {
      const char32_t c = next();
      if (std::string p = step(c); !p.empty()) return p;
    }
    return {};
  }

 private:
  std::string step(char32_t c) {
    switch (place_) {
      case Place::Outside:
        if (c == U'#') {
          place_ = Place::Comment;
        } else if (c == U'"' || c == U'\'') {
          const bool multiLine = quotesFollow(c, 2);
          if (multiLine) skip(2);
          place_ = c == U'"' ? (multiLine ? Place::MultiLineBasic : Place::Basic)
                             : (multiLine ? Place::MultiLineLiteral : Place::Literal);
        } else if (c >= 0x80) {
          return where(fmt::format("U+{:04X} outside quotes and comments (only strings and comments may hold "
                                   "characters beyond ASCII)",
                                   static_cast<unsigned>(c)));
        }
        break;
      case Place::Comment:
        if (c == U'\n') place_ = Place::Outside;
        break;
      case Place::Basic:
        if (c == U'\\') {
          if (at_ < text_.size()) next();
        } else if (c == U'"' || c == U'\n') {
          place_ = Place::Outside;
        }
        break;
      case Place::Literal:
        if (c == U'\'' || c == U'\n') place_ = Place::Outside;
        break;
      case Place::MultiLineBasic: return stepMultiLineBasic(c);
      case Place::MultiLineLiteral:
        if (c == U'\'' && quotesFollow(U'\'', 2)) closeMultiLine(U'\'');
        break;
    }
    return {};
  }

  std::string stepMultiLineBasic(char32_t c) {
    if (escaped_ || (skippingSpace_ && !isSpaceOrLineEnd(c))) {
      if (libraryCannotClassify(c))
        return where(fmt::format("U+{:04X} after a backslash in a multi-line string (the TOML reader cannot take it "
                                 "there; write it as \\u{:04X})",
                                 static_cast<unsigned>(c), static_cast<unsigned>(c)));
      if (escaped_) {
        escaped_ = false;
        skippingSpace_ = isSpaceOrLineEnd(c);
        return {};
      }
      skippingSpace_ = false;
    }
    if (c == U'\\') escaped_ = true;
    else if (c == U'"' && quotesFollow(U'"', 2)) closeMultiLine(U'"');
    return {};
  }

  // After the first of three closing quotes: up to two more belong to the string.
  void closeMultiLine(char32_t quote) {
    skip(2);
    for (int extra = 0; extra < 2 && quotesFollow(quote, 1); ++extra) skip(1);
    place_ = Place::Outside;
    escaped_ = skippingSpace_ = false;
  }

  bool quotesFollow(char32_t quote, std::size_t count) const {
    if (text_.size() - at_ < count) return false;
    for (std::size_t i = 0; i < count; ++i)
      if (static_cast<char32_t>(static_cast<unsigned char>(text_[at_ + i])) != quote) return false;
    return true;
  }
  void skip(std::size_t asciiCount) {
    at_ += asciiCount;
    column_ += static_cast<int>(asciiCount);
  }

  // Decodes the character at at_ (the text is valid UTF-8) and moves past it.
  char32_t next() {
    const auto lead = static_cast<unsigned char>(text_[at_]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    for (std::size_t i = 1; i < length && at_ + i < text_.size(); ++i)
      c = (c << 6) | (static_cast<unsigned char>(text_[at_ + i]) & 0x3Fu);
    at_ += length;
    if (lastWasLineEnd_) {
      ++line_;
      column_ = 0;
    }
    ++column_;
    lastWasLineEnd_ = c == U'\n';
    return c;
  }

  std::string where(const std::string& why) const { return fmt::format("line {}, column {}: {}", line_, column_, why); }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int column_ = 0;
  bool lastWasLineEnd_ = false;
  Place place_ = Place::Outside;
  bool escaped_ = false;
  bool skippingSpace_ = false;
};

}  // namespace

std::string TomlTextCheck::problem(std::string_view text) { return Scanner(text).problem(); }

}  // namespace gx
