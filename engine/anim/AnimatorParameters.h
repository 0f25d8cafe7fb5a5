#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace gx {

// The parameter values of one animator. Game code sets them by name; a name the controller
// does not have, or a setter of the wrong type, is logged once and otherwise ignored.
class AnimatorParameters {
 public:
  void reset(const AnimatorController* controller);

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  void setInt(std::string_view name, int value);
  void setFloat(std::string_view name, float value);
  // Eases toward `value` over about `dampTime` seconds, as if `deltaTime` had passed.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);

  bool getBool(std::string_view name) const;  // a trigger reads as a bool: set or not
  int getInt(std::string_view name) const;
  float getFloat(std::string_view name) const;

  // By index, for the controller's conditions and clips.
  float floatAt(int index) const { return slots_[static_cast<size_t>(index)].real; }
  bool holds(const AnimatorController::Condition& condition) const;
  void consumeTriggers(const AnimatorController::Transition& transition);

 private:
  struct Slot {
    int integer = 0;  // bools and triggers: 0 or 1
    float real = 0.f;
    float velocity = 0.f;
  };
  int find(std::string_view name, ParameterType a, ParameterType b, std::string_view use) const;
  // A NaN would spread into every bone the clip reads it for.
  bool finite(std::string_view name, float value) const;

  const AnimatorController* controller_ = nullptr;
  std::vector<Slot> slots_;
};

}  // namespace gx
