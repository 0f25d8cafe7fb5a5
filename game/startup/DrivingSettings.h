#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/startup/DrivingPrefs.h"

namespace gx {
class Object;
class Slider;
class Text;
class UiImage;
}  // namespace gx

// The page behind "驾驶操控": how the player steers a car on the touch screen and how
// sensitive that steering is. Each scheme keeps its own sensitivity, and the slider shows the
// one of the scheme picked. Everything is stored as soon as it changes.
class DrivingSettings : public gx::Component {
 public:
  gx::Ref<gx::Object> panel;
  // One per scheme, in the order of SteerScheme: the picked one lights up.
  std::array<gx::Ref<gx::UiImage>, DrivingPrefs::kSchemes> schemeButtons;
  glm::vec4 pickedColor{1.f}, idleColor{0.f};
  gx::Ref<gx::Slider> sensitivitySlider;
  // Says how the picked scheme steers.
  gx::Ref<gx::Text> schemeHint;
  std::vector<std::string> hints;

  void Show();
  void Close();
  bool shown() const;

  void SetScheme(int scheme);
  void SetSensitivity(float value);

 private:
  void showScheme(SteerScheme scheme);
};
