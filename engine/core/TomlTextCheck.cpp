#include "engine/core/TomlTextCheck.h"

#include <fmt/format.h>

#include <cstddef>
#include <vector>

namespace gx {

namespace {

// The characters the library's whitespace table has no answer for.
bool libraryCannotClassify(char32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x3057) ||
         (c >= 0xFB26 && c <= 0xFEFE);
}

bool isSpaceOrLineEnd(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

// What the library takes for whitespace beyond ASCII: after a line-ending backslash it skips
// these too, and asks again of the character that follows.
bool isWideSpace(char32_t c) {
  return c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F ||
         c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}
bool isWideLineEnd(char32_t c) { return c == 0x85 || c == 0x2028 || c == 0x2029; }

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
      case Place::Outside: return stepOutside(c);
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

  std::string stepOutside(char32_t c) {
    const bool resumes = resumeRun_;
    resumeRun_ = false;
    if (inRun_ || (resumes && c >= U'0' && c <= U'9')) {
      if (!endsRun(c)) {
        inRun_ = true;
        if (c >= 0x80) return beyondAscii(c, "in an unquoted value");
        return {};
      }
      inRun_ = false;
      // "1979-05-27 07:32:00": the reader looks on past one space when a digit follows.
      resumeRun_ = c == U' ';
    }
    if (c == U'#') {
      place_ = Place::Comment;
    } else if (c == U'"' || c == U'\'') {
      const bool multiLine = quotesFollow(c, 2);
      if (multiLine) skip(2);
      place_ = c == U'"' ? (multiLine ? Place::MultiLineBasic : Place::Basic)
                         : (multiLine ? Place::MultiLineLiteral : Place::Literal);
      valueNext_ = false;
    } else if (c >= 0x80) {
      return beyondAscii(c, "outside quotes and comments");
    } else {
      followStructure(c);
    }
    return {};
  }

  // Whether the next token is a value, as the reader sees it: after "=", and after "[" or ","
  // inside an array. A value that starts with a digit or a sign is read ahead to its end with
  // quotes taken as plain characters, asking of each whether it ends the value.
  void followStructure(char32_t c) {
    const bool inArray = !open_.empty() && open_.back() == Open::Array;
    switch (c) {
      case U'=': valueNext_ = true; break;
      case U'[': open_.push_back(valueNext_ ? Open::Array : Open::Header); break;
      case U'{':
        open_.push_back(Open::Table);
        valueNext_ = false;
        break;
      case U']':
      case U'}':
        if (!open_.empty()) open_.pop_back();
        valueNext_ = false;
        break;
      case U',': valueNext_ = inArray; break;
      case U' ':
      case U'\t':
      case U'\r':
      case U'\n': break;
      default:
        inRun_ = valueNext_ && ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-');
        valueNext_ = false;
        break;
    }
  }

  static bool endsRun(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U']' || c == U'}' || c == U',' || c == U'#';
  }

  std::string beyondAscii(char32_t c, const char* place) const {
    return where(fmt::format("U+{:04X} {} (only strings and comments may hold characters beyond ASCII)",
                             static_cast<unsigned>(c), place));
  }

  std::string stepMultiLineBasic(char32_t c) {
    if (escaped_ || (skippingSpace_ && !isSpaceOrLineEnd(c) && !isWideSpace(c))) {
      if (libraryCannotClassify(c))
        return where(fmt::format("U+{:04X} after a backslash in a multi-line string (the TOML reader cannot take it "
                                 "there; write it as \\u{:04X})",
                                 static_cast<unsigned>(c), static_cast<unsigned>(c)));
      if (escaped_) {
        escaped_ = false;
        skippingSpace_ = isSpaceOrLineEnd(c) || isWideSpace(c) || isWideLineEnd(c);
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
  enum class Open { Array, Table, Header };
  std::vector<Open> open_;
  bool valueNext_ = false;
  bool inRun_ = false;
  bool resumeRun_ = false;
};

}  // namespace

std::string TomlTextCheck::problem(std::string_view text) { return Scanner(text).problem(); }

}  // namespace gx
