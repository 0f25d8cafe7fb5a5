/*
 * Gives the animation tests a scene and short builders to work with. The scene adds the animation
 * stage to its runtime when it is constructed, and its helper puts an animator on a new object and
 * steps the scene once. The free builders fill in state and controller descriptions, and the sink
 * component records the calls that clip events make.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "tests/support/SceneTestContext.h"

namespace gx::test {

// A scene test runtime with the animation stage running.
class AnimScene : public SceneTestContext {
 public:
  AnimScene() : system_(rt().addSystem<AnimationSystem>(rt())) {}
  AnimationSystem& system() { return system_; }

  // An object carrying an animator of `controller`, started.
  Animator& animated(const std::shared_ptr<const AnimatorController>& controller, const std::string& name = "a") {
    Animator& a = world().create(name).add<Animator>(controller);
    // This steps the whole scene, so animators made earlier advance by a frame too. Tests that
    // measure time take a starting value or allow a few frames of error.
    frames(1);
    return a;
  }

 private:
  AnimationSystem& system_;
};

// Stands in for a weapon or a person: the operations clip events call.
class EventSink : public Component {
 public:
  int shots = 0;
  std::vector<std::string> stops;
  void PlayShot() { ++shots; }
  void StopAgent(const std::string& stop) { stops.push_back(stop); }
  static void defineOperations(Operations<EventSink>& ops) {
    // Clip events refer to operations by this text, so it must match the names used in the event
    // lists.
    ops.add("PlayShot", &EventSink::PlayShot);
    ops.add("StopAgent", &EventSink::StopAgent);
  }
};

inline StateData state(std::string name, float duration = 1.f, bool loop = true, std::vector<TransitionData> out = {}) {
  StateData s;
  s.name = std::move(name);
  s.clip.duration = duration;
  s.clip.loop = loop;
  s.transitions = std::move(out);
  return s;
}

inline std::shared_ptr<const AnimatorController> controller(std::vector<ParameterData> parameters,
                                                            std::vector<StateData> states,
                                                            std::vector<TransitionData> anyState = {},
                                                            RigKind rig = RigKind::None) {
  AnimatorControllerData d;
  d.name = "test";
  d.rig = rig;
  d.parameters = std::move(parameters);
  LayerData base;
  base.name = "Base";
  base.states = std::move(states);
  base.anyState = std::move(anyState);
  // The one layer sits at index 0.
  d.layers.push_back(std::move(base));
  return AnimatorController::build(d);
}

}  // namespace gx::test
