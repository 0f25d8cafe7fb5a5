/*
 * Parses the texts built into the program, anew each call.
 */
#include "content/data/GameTexts.h"

std::string_view embeddedTextsToml();

namespace gx {

TextTable gameTexts() { return TextTable::parse(embeddedTextsToml(), "content/data/texts.toml"); }

}  // namespace gx
