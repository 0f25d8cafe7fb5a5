/*
 * Holds one animator's parameter values in slots that run parallel to the controller's parameter
 * list. Access by name goes through find(), which checks name and type and yields -1 when the call
 * is to be ignored, while conditions and clips use indices resolved when the controller was built.
 * reset() has to supply a controller first; until then setters do nothing and getters return false
 * or 0. The controller is held by plain pointer, so it must outlive its use here.
 */
#include "engine/anim/AnimatorParameters.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace gx {

// Discards all values, including set triggers and easing velocities, and starts from the defaults.
// Every parameter gets exactly one slot, in order, so a parameter's index is also its slot's
// index.
void AnimatorParameters::reset(const AnimatorController* controller) {
  controller_ = controller;
  slots_.clear();
  if (!controller) return;
  for (const ParameterData& p : controller->parameters()) {
    Slot s;
    if (p.type == ParameterType::Float) {
      s.real = p.defaultValue;
    } else if (p.type == ParameterType::Int) {
      // Rounds to nearest with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
      s.integer = static_cast<int>(std::lround(p.defaultValue));
    } else {
      s.integer = p.defaultValue != 0.f ? 1 : 0;
    }
    slots_.push_back(s);
  }
}

// Accepts either of two types; callers that want just one pass it twice. An unknown name warns
// once whatever the call, whereas a wrong type warns once per kind of call, since that key
// includes `use`.
int AnimatorParameters::find(std::string_view name, ParameterType a, ParameterType b, std::string_view use) const {
  if (!controller_) {
    // Without a controller there is no one to remember the warning; an animator waiting for
    // its controller is normal, so this stays quiet.
    return -1;
  }
  const int i = controller_->parameterIndex(name);
  if (i < 0) {
    controller_->warnOnce(fmt::format("unknown:{}", name),
                          fmt::format("animation controller \"{}\" has no parameter \"{}\" ({} ignored)",
                                      controller_->name(), name, use));
    return -1;
  }
  const ParameterType t = controller_->parameters()[static_cast<size_t>(i)].type;
  if (t != a && t != b) {
    controller_->warnOnce(fmt::format("type:{}:{}", name, use),
                          fmt::format("animation controller \"{}\": \"{}\" is of another type ({} ignored)",
                                      controller_->name(), name, use));
    return -1;
  }
  return i;
}

void AnimatorParameters::setTrigger(std::string_view name) {
  // The trigger stays set until it is reset or consumed, so setting it twice before then counts as
  // once.
  if (int i = find(name, ParameterType::Trigger, ParameterType::Trigger, "setTrigger"); i >= 0) slots_[size_t(i)].integer = 1;
}

void AnimatorParameters::resetTrigger(std::string_view name) {
  if (int i = find(name, ParameterType::Trigger, ParameterType::Trigger, "resetTrigger"); i >= 0) {
    slots_[size_t(i)].integer = 0;
  }
}

void AnimatorParameters::setBool(std::string_view name, bool value) {
  if (int i = find(name, ParameterType::Bool, ParameterType::Bool, "setBool"); i >= 0) slots_[size_t(i)].integer = value;
}

void AnimatorParameters::setInt(std::string_view name, int value) {
  if (int i = find(name, ParameterType::Int, ParameterType::Int, "setInt"); i >= 0) slots_[size_t(i)].integer = value;
}

bool AnimatorParameters::finite(std::string_view name, float value) const {
  if (std::isfinite(value)) return true;
  if (controller_) {
    controller_->warnOnce(fmt::format("nan:{}", name),
                          fmt::format("animation controller \"{}\": \"{}\" was given {}; the value is kept",
                                      controller_->name(), name, value));
  }
  return false;
}

void AnimatorParameters::setFloat(std::string_view name, float value) {
  if (!finite(name, value)) return;
  if (int i = find(name, ParameterType::Float, ParameterType::Float, "setFloat"); i >= 0) {
    slots_[size_t(i)].real = value;
    // Ends any easing in progress; otherwise the next damped call would start with the speed of
    // the earlier one.
    slots_[size_t(i)].velocity = 0.f;
  }
}

void AnimatorParameters::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (!finite(name, value) || !finite(name, dampTime) || !finite(name, deltaTime)) return;
  if (int i = find(name, ParameterType::Float, ParameterType::Float, "setFloat"); i >= 0) {
    Slot& s = slots_[size_t(i)];
    // The velocity lives in the slot so that successive calls continue one smooth motion. All
    // three inputs are checked beforehand because a NaN in one could stay in the slot and spoil
    // later steps.
    s.real = math::smoothDamp(s.real, value, s.velocity, dampTime, deltaTime);
  }
}

bool AnimatorParameters::getBool(std::string_view name) const {
  // Reading a trigger this way does not consume it.
  const int i = find(name, ParameterType::Bool, ParameterType::Trigger, "getBool");
  return i >= 0 && slots_[size_t(i)].integer != 0;
}

int AnimatorParameters::getInt(std::string_view name) const {
  const int i = find(name, ParameterType::Int, ParameterType::Int, "getInt");
  return i >= 0 ? slots_[size_t(i)].integer : 0;
}

float AnimatorParameters::getFloat(std::string_view name) const {
  const int i = find(name, ParameterType::Float, ParameterType::Float, "getFloat");
  return i >= 0 ? slots_[size_t(i)].real : 0.f;
}

// The index is used unchecked, so the condition must come from the controller given to reset().
// Equality rounds the condition's value, so 1.6 tests for 2, but Greater and Less do not: an int
// of 3 is greater than 2.5.
bool AnimatorParameters::holds(const AnimatorController::Condition& c) const {
  const Slot& s = slots_[static_cast<size_t>(c.parameter)];
  const bool isFloat = controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Float;
  const float v = isFloat ? s.real : static_cast<float>(s.integer);
  switch (c.op) {
    case ConditionOp::Set: return s.integer != 0;
    case ConditionOp::Equals: return s.integer == static_cast<int>(std::lround(c.value));
    case ConditionOp::NotEquals: return s.integer != static_cast<int>(std::lround(c.value));
    case ConditionOp::Greater: return v > c.value;
    case ConditionOp::Less: return v < c.value;
  }
  return false;
}

// Clears only the triggers this transition names; bools and numbers keep their values. It is
// separate from holds() so that a trigger is not lost when another condition of the same
// transition fails.
void AnimatorParameters::consumeTriggers(const AnimatorController::Transition& t) {
  for (const auto& c : t.conditions) {
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger) {
      slots_[static_cast<size_t>(c.parameter)].integer = 0;
    }
  }
}

}  // namespace gx
