#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

namespace gx::test {

// The middle of a laid-out interface element, in screen pixels: where a finger presses it.
inline glm::vec2 screenCentre(const RectTransform& r) { return r.localToScreen((r.rectMin() + r.rectMax()) * 0.5f); }

}  // namespace gx::test
