// Console lines of any bytes against every command the game registers: each is done or
// refused with one error, and the game runs on with a state that prints.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "app/Game.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"

namespace {

Game& game() {
  static std::unique_ptr<Game> g = [] {
    gx::Log::setEcho(false);
    gx::RuntimeConfig c;
    c.dataDir = FuzzFolder::path() / "console";
    c.seed = 1;
    c.logToFile = false;
    auto made = std::make_unique<Game>(c, Game::Host::Scripted);
    made->boot();
    made->runtime().frame(1.f / 60.f);
    return made;
  }();
  return *g;
}

// Commands that change scenes, build sandboxes, write files or end the run: each is worth
// seconds per input or leaves the process, and their arguments go through the same parser
// as the rest.
const std::set<std::string> kSkipped = {"scene", "loader", "progress", "sandbox", "screenshot", "nav",
                                        "city",  "quit",   "cast",     "people"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gx::Runtime& rt = game().runtime();
  const std::string line(reinterpret_cast<const char*>(data), size);
  auto args = gx::Console::split(line);
  if (args && !args->empty() && kSkipped.count((*args)[0])) return 0;
  (void)rt.console().execute(line);
  rt.time().setTimeScale(1.f);
  rt.frame(1.f / 60.f);
  (void)rt.console().stateText();
  gx::Log::clearRecent();
  return 0;
}
