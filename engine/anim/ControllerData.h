#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/RigLayout.h"

namespace gx {

// The description of an animation controller as content writes it (designated initializers may
// skip any member); AnimatorController::build
// checks it and turns names into indices once, so animators never look them up per frame.

enum class ParameterType { Trigger, Bool, Int, Float };

struct ParameterData {
  std::string name{};
  ParameterType type = ParameterType::Float;
  float defaultValue = 0.f;  // bools: non-zero is true; ints: rounded
};

// Set: a trigger is set (or a bool is true). Equals/NotEquals: bools and ints.
// Greater/Less: ints and floats.
enum class ConditionOp { Set, Equals, NotEquals, Greater, Less };

struct ConditionData {
  std::string parameter{};
  ConditionOp op = ConditionOp::Set;
  float value = 0.f;
};

struct TransitionData {
  std::string to{};
  std::vector<ConditionData> when{};  // all must hold
  // Normalised time of the current state after which the transition may be taken. A looping
  // state with an exit time under 1 offers it once a loop, at that point of the loop.
  std::optional<float> exitTime{};
  float duration = 0.f;  // seconds of cross-fade
  // Only for any-state transitions: whether they may restart the state they lead to.
  bool canTransitionToSelf = false;
};

// An operation of a component on the animator's object, called when the clip passes `time`
// (normalised, 0..1). With an argument the operation's text form is called.
struct ClipEventData {
  float time = 0.f;
  std::string operation{};
  std::optional<std::string> argument{};
};

struct ClipData {
  std::string pose{};  // a procedural clip of the rig (PoseLibrary); empty: timing and events only
  float duration = 1.f;
  bool loop = true;
  std::vector<std::string> poseInputs{};  // up to two float parameters the pose reads
  std::vector<ClipEventData> events{};
};

struct StateData {
  std::string name{};
  ClipData clip;
  float speed = 1.f;
  std::string speedParameter{};  // a float parameter multiplying the speed
  std::vector<TransitionData> transitions{};
};

struct LayerData {
  std::string name{};
  float weight = 1.f;
  std::vector<std::string> bones{};  // bone keys the layer poses; empty: all
  std::string defaultState{};        // empty: the first state
  std::vector<StateData> states{};
  std::vector<TransitionData> anyState{};
};

struct AnimatorControllerData {
  std::string name{};
  RigKind rig = RigKind::None;
  std::vector<ParameterData> parameters{};
  std::vector<LayerData> layers{};
};

}  // namespace gx
