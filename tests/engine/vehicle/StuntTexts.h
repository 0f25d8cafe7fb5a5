#pragma once

#include "engine/core/TextTable.h"

namespace gx::test {

// The stunt words the way the game spells them, so these tests read as a player sees them
// without the engine's tests reaching for the game's own text file.
inline const TextTable& stuntTexts() {
  static const TextTable table = TextTable::parse(R"(
[stunt]
driftText = "漂移: {} m"
jumpText = "跳跃: {} m"
scoreText = "得分: {}"
kCrashed = "Crashed"
frontFlip = "前空翻"
backFlip = "后空翻"
sideFlip = "侧翻"
spin = "转体"
)",
                                                  "stunt test texts");
  return table;
}

}  // namespace gx::test
