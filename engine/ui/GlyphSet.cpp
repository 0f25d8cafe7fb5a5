#include "engine/ui/GlyphSet.h"

#include "engine/ui/Utf8.h"

namespace gx {

namespace {
constexpr std::string_view kBase = "，。、！？：；“”‘’（）《》【】…—·￥％＋－／　";
}

GlyphSet::GlyphSet() {
  for (char32_t c = 0x20; c < 0x7f; ++c) chars_.insert(c);
  chars_.insert(U'\uFFFD');
  add(kBase);
}

bool GlyphSet::add(std::string_view utf8) {
  bool grew = false;
  for (char32_t c : utf8::decode(utf8)) {
    // The atlas holds the basic plane only; control characters are never drawn.
    if (c < 0x20 || c > 0xffff) continue;
    grew |= chars_.insert(c).second;
  }
  return grew;
}

}  // namespace gx
