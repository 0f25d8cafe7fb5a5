/*
 * Turns a controller description into a shared, read-only controller in which names have become
 * indices. build() takes the parameters first, because clip inputs, speed multipliers and
 * conditions are resolved against them, and then adds the layers one by one. Within a layer the
 * states are made before the transitions that point at them, while clip events from every layer go
 * into one common table. A piece that cannot be used is logged and then dropped or replaced by a
 * fallback, so the caller gets a controller even from faulty data.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace gx {

namespace {
constexpr float kMinDuration = 0.001f;

const char* typeName(ParameterType t) {
  switch (t) {
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Bool: return "bool";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
  }
  return "?";
}

// Keeps each test on the value it can read: Set and the equality tests compare a slot's integer,
// which a float parameter never fills. AnimatorParameters::holds relies on this and does not check
// again.
bool opFits(ConditionOp op, ParameterType t) {
  switch (op) {
    case ConditionOp::Set: return t == ParameterType::Trigger || t == ParameterType::Bool;
    case ConditionOp::Equals:
    case ConditionOp::NotEquals: return t == ParameterType::Bool || t == ParameterType::Int;
    case ConditionOp::Greater:
    case ConditionOp::Less: return t == ParameterType::Int || t == ParameterType::Float;
  }
  return false;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::build(const AnimatorControllerData& data) {
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<AnimatorController> c(new AnimatorController());
  c->name_ = data.name;
  c->rig_ = data.rig;
  c->addParameters(data);
  for (const LayerData& layer : data.layers) c->addLayer(layer);
  if (c->layers_.empty()) Log::error(fmt::format("animation controller \"{}\" has no usable layer; it stands still", c->name_));
  return c;
}

void AnimatorController::addParameters(const AnimatorControllerData& data) {
  for (const ParameterData& p : data.parameters) {
    // The index handed out is the position in parameters_, and AnimatorParameters lays out its
    // slots in the same order. A duplicate must therefore add to neither container.
    if (parameterIndex_.count(p.name)) {
      Log::error(fmt::format("animation controller \"{}\": parameter \"{}\" is declared twice; the first one counts",
                             name_, p.name));
      continue;
    }
    parameterIndex_.emplace(p.name, static_cast<int>(parameters_.size()));
    parameters_.push_back(p);
  }
}

int AnimatorController::parameterIndex(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

// Layer numbers count the layers that were kept: if the first of three described layers had no
// states, the second one is layer 0 here. An unknown layer or state gives -1.
int AnimatorController::stateIndex(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::warnOnce(const std::string& key, std::string_view text) const {
  // The insert succeeds only the first time a key is seen, so the key, not the text, decides what
  // counts as the same fault.
  if (warned_.insert(key).second) Log::warn(text);
}

// Returns -1 both for an empty name, which just means unused and stays quiet, and for a bad one,
// which is logged. Only floats pass, because floatAt() reads the slot's real part and that stays 0
// for the other types.
int AnimatorController::floatParameter(const std::string& name, std::string_view role, const std::string& where) {
  if (name.empty()) return -1;
  const int i = parameterIndex(name);
  if (i < 0 || parameters_[static_cast<size_t>(i)].type != ParameterType::Float) {
    Log::error(fmt::format("animation controller \"{}\", {}: {} \"{}\" is not a float parameter; ignored", name_, where,
                           role, name));
    return -1;
  }
  return i;
}

void AnimatorController::addLayer(const LayerData& data) {
  if (data.states.empty()) {
    Log::error(fmt::format("animation controller \"{}\": layer \"{}\" has no states; left out", name_, data.name));
    return;
  }
  Layer layer;
  layer.name = data.name;
  layer.weight = std::clamp(data.weight, 0.f, 1.f);
  const RigLayout* rig = rigLayout(rig_);
  // No bone list means the whole rig. If a list is given but none of its names is known, the mask
  // stays empty instead of falling back to all bones.
  if (data.bones.empty()) {
    layer.mask.set();
  } else {
    for (const std::string& bone : data.bones) {
      const int b = rig ? rigBoneIndex(*rig, bone) : -1;
      if (b < 0) {
        Log::error(fmt::format("animation controller \"{}\", layer \"{}\": the rig has no bone \"{}\"", name_, data.name,
                               bone));
      } else {
        layer.mask.set(static_cast<size_t>(b));
      }
    }
  }
  // Names first, so that transitions may lead to states listed after them.
  for (const StateData& s : data.states) layer.states.push_back(State{s.name, 1.f, true, nullptr, {-1, -1}, 1.f, -1, {}, {}});
  // Replaces each placeholder with the full state. makeState leaves the transitions empty, so they
  // can only be added after this loop.
  for (size_t i = 0; i < data.states.size(); ++i) layer.states[i] = makeState(data.states[i], data.name);

  // The early return above guarantees at least one state, so index 0 and front() are valid as the
  // fallback.
  layer.defaultState = 0;
  if (!data.defaultState.empty()) {
    auto it = std::find_if(layer.states.begin(), layer.states.end(),
                           [&](const State& s) { return s.name == data.defaultState; });
    if (it == layer.states.end()) {
      Log::error(fmt::format("animation controller \"{}\", layer \"{}\": no default state \"{}\"; starting in \"{}\"",
                             name_, data.name, data.defaultState, layer.states.front().name));
    } else {
      layer.defaultState = static_cast<int>(it - layer.states.begin());
    }
  }
  for (size_t i = 0; i < data.states.size(); ++i) {
    for (const TransitionData& t : data.states[i].transitions) {
      if (auto made = makeTransition(t, layer, data.states[i].name)) layer.states[i].transitions.push_back(*made);
    }
  }
  for (const TransitionData& t : data.anyState) {
    if (auto made = makeTransition(t, layer, "any state")) layer.anyState.push_back(*made);
  }
  layers_.push_back(std::move(layer));
}

AnimatorController::State AnimatorController::makeState(const StateData& data, const std::string& layer) {
  const std::string where = fmt::format("state \"{}\" of layer \"{}\"", data.name, layer);
  State s{data.name, data.clip.duration, data.clip.loop, nullptr, {-1, -1}, data.speed, -1, {}, {}};
  // Written as a negated comparison so that a NaN duration is caught too; a plain "less than"
  // would let it through. A duration of 0.0005 becomes 0.001.
  if (!(s.duration >= kMinDuration)) {
    Log::error(fmt::format("animation controller \"{}\", {}: clip duration {} is too short; using {} s", name_, where,
                           data.clip.duration, kMinDuration));
    s.duration = kMinDuration;
  }
  if (!data.clip.pose.empty()) {
    s.pose = findPose(rig_, data.clip.pose);
    if (!s.pose && rig_ == RigKind::None) {
      Log::error(fmt::format("animation controller \"{}\", {}: the controller has no rig to pose with clip \"{}\"",
                             name_, where, data.clip.pose));
    } else if (!s.pose) {
      Log::error(fmt::format("animation controller \"{}\", {}: the {} rig has no clip \"{}\"; the state poses nothing",
                             name_, where, rigLayout(rig_)->name, data.clip.pose));
    }
  }
  if (data.clip.poseInputs.size() > 2) {
    Log::error(fmt::format("animation controller \"{}\", {}: a clip reads at most two parameters; the rest are ignored",
                           name_, where));
  }
  // Inputs keep their position: if the first name is bad and the second good, the result is {-1,
  // index} and the pose still finds its second input in the second place.
  for (size_t i = 0; i < std::min<size_t>(2, data.clip.poseInputs.size()); ++i) {
    s.poseInputs[i] = floatParameter(data.clip.poseInputs[i], "clip input", where);
  }
  s.speedParameter = floatParameter(data.speedParameter, "speed multiplier", where);
  for (const ClipEventData& e : data.clip.events) {
    float time = e.time;
    // NaN fails both comparisons and lands here as well. It is turned into 0 first, since clamp
    // would hand it back unchanged and the sort below needs times that can be ordered. A time of
    // 1.2 becomes 1, and -0.5 becomes 0.
    if (!(time >= 0.f && time <= 1.f)) {
      Log::warn(fmt::format("animation controller \"{}\", {}: event \"{}\" at {} is outside the clip; moved inside", name_,
                            where, e.operation, e.time));
      time = std::clamp(std::isnan(time) ? 0.f : time, 0.f, 1.f);
    }
    // The id is the table's size before the entry is added, so it is the index of the entry pushed
    // next: with three events already stored, this one gets 3.
    s.events.push_back(Event{time, static_cast<int>(events_.size())});
    events_.push_back(EventInfo{e.operation, e.argument, data.name});
  }
  // Ordered by time within the state. The ids move along with their events, so the common table
  // can keep its order; events at equal times may come out in either order.
  std::sort(s.events.begin(), s.events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  return s;
}

// Gives nullopt as soon as one part is unusable. Dropping only the bad condition would leave a
// transition that fires more readily than its description says.
std::optional<AnimatorController::Transition> AnimatorController::makeTransition(const TransitionData& data,
                                                                                 const Layer& layer,
                                                                                 const std::string& from) {
  const std::string where = fmt::format("transition {} -> {} in layer \"{}\"", from, data.to, layer.name);
  // The target stays -1 until a state with that name is found. Zero comes first in std::max so
  // that a NaN duration also ends up as 0, an immediate switch.
  Transition t{-1, {}, data.exitTime, std::max(0.f, data.duration), data.canTransitionToSelf};
  // Searches the layer passed in, because it is not in layers_ yet and stateIndex() could not see
  // it. Targets therefore always lie in the transition's own layer.
  for (size_t i = 0; i < layer.states.size(); ++i) {
    if (layer.states[i].name == data.to) t.target = static_cast<int>(i);
  }
  if (t.target < 0) {
    Log::error(fmt::format("animation controller \"{}\", {}: no such state; left out", name_, where));
    return std::nullopt;
  }
  for (const ConditionData& c : data.when) {
    const int p = parameterIndex(c.parameter);
    if (p < 0) {
      Log::error(fmt::format("animation controller \"{}\", {}: no parameter \"{}\"; left out", name_, where, c.parameter));
      return std::nullopt;
    }
    const ParameterType type = parameters_[static_cast<size_t>(p)].type;
    if (!opFits(c.op, type)) {
      Log::error(fmt::format("animation controller \"{}\", {}: that test does not apply to the {} \"{}\"; left out", name_,
                             where, typeName(type), c.parameter));
      return std::nullopt;
    }
    t.conditions.push_back(Condition{p, c.op, c.value});
  }
  if (t.conditions.empty() && !t.exitTime) {
    Log::error(fmt::format("animation controller \"{}\", {}: neither a condition nor an exit time, it would fire every "
                           "frame; left out",
                           name_, where));
    return std::nullopt;
  }
  return t;
}

// Takes the description by value because it replaces whatever layers it had. The single state uses
// the defaults, a looping one-second clip without pose, events or transitions; without any layer
// build() would log an error.
std::shared_ptr<const AnimatorController> AnimatorController::parametersOnly(AnimatorControllerData data) {
  LayerData base;
  base.name = "Base";
  StateData still;
  still.name = "Idle";
  base.states.push_back(still);
  data.layers = {base};
  return build(data);
}

}  // namespace gx
