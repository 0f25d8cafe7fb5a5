/*
 * Fills a test runtime's texts from the game's own table.
 */
#include "content/data/GameTexts.h"
#include "tests/support/FixtureTexts.h"

namespace gx::test {

TextTable fixtureTexts() { return gameTexts(); }

}  // namespace gx::test
