#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace gx {

class Object;

// An on/off switch. Its change handlers run whenever the state changes, whether the player
// tapped it or code set it: loading the settings restores them through those handlers.
class Toggle : public Selectable {
 public:
  std::vector<std::function<void(bool)>> onValueChanged;
  // Shown while on.
  Ref<Object> checkmark;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void onPointerClick(const PointerEvent& e) override;
  void onStart() override;

 private:
  void showState();
  bool isOn_ = false;
};

}  // namespace gx
