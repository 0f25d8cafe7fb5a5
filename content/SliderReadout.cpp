/*
 * Rewrites the label only when the slider's value differs from the one last shown.
 */
#include "content/SliderReadout.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/TextTable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void SliderReadout::onFrame() {
  if (!slider || !label || slider->value() == shown_) return;
  shown_ = slider->value();
  if (format == Format::Steps) {
    // With a minimum of 1, a value of 3 picks steps[2]; an index outside the list empties the
    // label.
    const long i = std::lround(shown_ - slider->minValue);
    label->text = i >= 0 && i < static_cast<long>(steps.size()) ? steps[static_cast<size_t>(i)] : "";
  } else if (format == Format::Whole) {
    label->text = gx::formatText(pattern, std::lround(shown_));
  } else {
    label->text = fmt::format("{:.1f}", shown_);
  }
}
