#pragma once

#include "engine/core/TextTable.h"

namespace gx::test {

// The texts a scenario test's runtime starts with: the game's own for game and content
// tests, none for engine tests, which never see the game's texts. Which one a test gets is
// decided by the support library it links.
TextTable fixtureTexts();

}  // namespace gx::test
