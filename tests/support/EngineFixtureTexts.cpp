/*
 * Starts an engine test's runtime with an empty text table.
 */
#include "tests/support/FixtureTexts.h"

namespace gx::test {

TextTable fixtureTexts() { return {}; }

}  // namespace gx::test
