#include "engine/core/SceneManager.h"

#include <fmt/format.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace gx {

namespace {

// A scene loaded in the background is built beside the one it replaces, so a reload (a
// revival rebuilds the city) briefly holds two cities. glibc keeps what the old one freed
// for later use instead of giving it back, and the game's resident memory would stay at
// that high-water mark for good: a phone counts it against the game. Handed back once
// here, right after a whole scene has gone.
void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void SceneManager::define(int number, std::string name, std::function<void(SceneBuild&)> builder) {
  scenes_[number] = {std::move(name), std::move(builder)};
}

std::string SceneManager::name(int number) const {
  auto it = scenes_.find(number);
  return it == scenes_.end() ? std::string() : it->second.name;
}

std::shared_ptr<SceneLoad> SceneManager::loadNow(int number) { return request(number, false); }
std::shared_ptr<SceneLoad> SceneManager::loadInBackground(int number) { return request(number, true); }

std::shared_ptr<SceneLoad> SceneManager::request(int number, bool background) {
  auto load = std::make_shared<SceneLoad>();
  load->scene_ = number;
  load->background_ = background;
  auto it = scenes_.find(number);
  if (it == scenes_.end()) {
    Log::error(fmt::format("there is no scene {}; the current scene stays", number));
    return load;  // never done: a caller waiting on it waits, as it would on a slow load
  }
  if (pending_) {
    Log::warn(fmt::format("scene {} was still loading; scene {} replaces that load", pending_->scene_, number));
  }
  it->second.builder(load->build_);
  pending_ = load;
  return load;
}

void SceneManager::update() {
  if (!pending_) return;
  World& world = runtime_.world();
  auto& steps = pending_->build_.steps();
  if (pending_->next_ == 0) {
    world.beginBuild();
    for (std::type_index manager : pending_->build_.promised()) world.promised().promise(manager);
  }
  if (pending_->background_) {
    if (pending_->next_ < steps.size()) steps[pending_->next_++](world);
  } else {
    while (pending_->next_ < steps.size()) steps[pending_->next_++](world);
  }
  pending_->progress_ = steps.empty() ? 1.f : static_cast<float>(pending_->next_) / static_cast<float>(steps.size());
  if (pending_->next_ >= steps.size()) finish();
}

void SceneManager::finish() {
  auto load = std::move(pending_);
  pending_.reset();
  current_ = load->scene_;
  runtime_.world().commitBuild();
  load->progress_ = 1.f;
  load->done_ = true;
  Log::info(fmt::format("scene {} ({}) loaded", current_, name(current_)));
  runtime_.sceneChanged();
  returnFreedMemory();
}

}  // namespace gx
