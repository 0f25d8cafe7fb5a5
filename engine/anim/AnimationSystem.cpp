/*
 * Keeps the list of animators that have joined and steps them once per call of animate, choosing
 * the scaled or the unscaled clock for each. It also adds a console state with their number and a
 * command that describes the animator of a named object.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace gx {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {
  runtime_.console().addState("anim", [this] { return nlohmann::json{{"animators", animatorCount()}}; });
  runtime_.console().add("anim", "anim OBJECT: the states and parameters of the object's animator", [this](const auto& args) {
    if (args.size() != 1) return CommandResult::fail("usage: anim OBJECT");
    Object* o = runtime_.world().findAny(args[0]);
    Animator* a = o ? o->get<Animator>() : nullptr;
    if (!a) return CommandResult::fail(fmt::format("no animator on an object named \"{}\"", args[0]));
    return CommandResult::done(a->describe());
  });
}

// Joining twice has no effect. An animator that leaves and rejoins during a pass gets a new slot
// past the end of the walk, so it is not stepped twice.
void AnimationSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  *it = nullptr;
  holes_ = true;
}

size_t AnimationSystem::animatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](const Animator* a) { return a; }));
}

void AnimationSystem::animate(float dt) {
  const Time& time = runtime_.time();
  // The unscaled clock is not capped by the engine; a stall must not replay as one huge step.
  const float unscaled = std::min(time.unscaledDeltaTime(), time.maximumDeltaTime());
  // The length is fixed before the walk, so an animator that joins during it waits for the next
  // call. Indexing also stays valid when the vector grows.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->update(a->updateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : dt);
  }
  if (holes_) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    holes_ = false;
  }
}

}  // namespace gx
