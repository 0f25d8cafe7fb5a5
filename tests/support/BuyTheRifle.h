#pragma once

#include <functional>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace gx::test {

// The rifle as a player gets it in the city: the tutorial's first page closed, the tester's
// money key, the shop's buy button, then back where he stood. False, with nothing else
// changed, when the city has no player or the shop did not sell it.
inline bool buyTheRifle(Runtime& rt, const std::function<void(int)>& frames) {
  Object* player = rt.world().findWithTag("Player");
  if (!player) return false;
  const glm::vec3 at = player->transform().position();
  Console& c = rt.console();
  c.execute("ui tap TutorialClose");
  c.execute("key q");
  frames(30);  // past the scene's opening notice, which takes the first touches
  if (!c.execute("buy gun 2").ok) return false;
  frames(2);
  c.execute("tp " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
  frames(30);
  return c.execute("weapon 0").ok;
}

}  // namespace gx::test
