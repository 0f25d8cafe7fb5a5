#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Slider;
class Text;
}  // namespace gx

// Shows a slider's value in a label beside it, whether a finger or the settings moved it.
class SliderReadout : public gx::Component {
 public:
  enum class Format { Steps, OneDecimal, Whole };

  gx::Ref<gx::Slider> slider;
  gx::Ref<gx::Text> label;
  // Steps: the labels of whole values from the slider's minimum up.
  Format format = Format::OneDecimal;
  std::vector<std::string> steps;
  // Whole: the key of a text with one `{}` for the rounded value ("{}°").
  std::string pattern;

  void onFrame() override;

 private:
  float shown_ = -1e9f;
};
