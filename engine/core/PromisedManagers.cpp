/*
 * Keeps the manager types promised by the live scene apart from those of a scene being built.
 * Promises made between beginBuild and enterBuiltScene are staged, and enterBuiltScene then puts
 * them in place of the live set. leaveScene empties that set, so reportMissing stays quiet until
 * the next promises go live.
 */
#include "engine/core/PromisedManagers.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace gx {

namespace {

// "game/hud/Mission.cpp" from whatever absolute path the build used: the folder and the file
// are enough to find the call, and the log stays the same on every machine.
std::string_view shortFile(std::string_view file) {
  const size_t last = file.find_last_of('/');
  if (last == std::string_view::npos || last == 0) return file;
  // "/src/game/hud/Mission.cpp" has its last slash at 13 and the one before at 9, which leaves
  // "hud/Mission.cpp".
  const size_t folder = file.find_last_of('/', last - 1);
  return folder == std::string_view::npos ? file : file.substr(folder + 1);
}

}  // namespace

void PromisedManagers::promise(std::type_index manager) { (building_ ? staged_ : live_).insert(manager); }

bool PromisedManagers::promises(std::type_index manager) const { return live_.count(manager) != 0; }

void PromisedManagers::beginBuild() {
  staged_.clear();
  building_ = true;
}

void PromisedManagers::leaveScene() {
  live_.clear();
  missingHere_.clear();
}

void PromisedManagers::enterBuiltScene() {
  live_ = std::move(staged_);
  staged_.clear();
  building_ = false;
}

void PromisedManagers::reportMissing(std::type_index manager, const CallSite& site) {
  // The promise is checked first, so a quiet skip does not use up the manager's one report for
  // this scene.
  if (!promises(manager) || !missingHere_.insert(manager).second) return;
  const std::string name = nameOf(manager);
  const std::string where = fmt::format("{}:{}", shortFile(site.file), site.line);
  reported_.push_back(name + " " + where);
  Log::error(fmt::format("{} is missing from a scene that has one: {} ({}) goes on without it", name,
                         site.function, where));
}

std::string PromisedManagers::nameOf(std::type_index manager) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free; if it fails, the raw type
  // name is returned.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(manager.name(), nullptr, nullptr, &status),
                                                std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(manager.name());
}

}  // namespace gx
