#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/System.h"

namespace gx {

class Animator;
class Runtime;

// Moves every enabled animator of active objects on, in the frame's animation stage (after
// timed calls and sequences, before the after-frame hooks). Animators join while enabled.
class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Runtime& runtime);

  void animate(float dt) override;

  void add(Animator& animator);
  void remove(Animator& animator);
  size_t animatorCount() const;

 private:
  Runtime& runtime_;
  // Enabling or disabling animators from inside an update (clip events do) leaves holes that
  // are closed after the pass, so the walk never skips or repeats one.
  std::vector<Animator*> animators_;
  bool holes_ = false;
};

}  // namespace gx
