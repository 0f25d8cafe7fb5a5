#pragma once

#include "engine/core/TextTable.h"

namespace gx {

// The game's texts, from texts.toml as it was when the game was built.
TextTable gameTexts();

}  // namespace gx
