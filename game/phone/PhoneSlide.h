#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

// Moves an interface element between where it rests out of sight and where it shows,
// easing in over a fraction of a second of real time (a slowed or stopped game still slides
// its phone). Out of sight it is switched off, so it is neither drawn nor touched.
class PhoneSlide : public gx::Component {
 public:
  glm::vec2 shownAt{0.f};
  glm::vec2 hiddenAt{0.f};
  float seconds = 0.3f;

  // Where it is heading; the first call from a hidden element switches it on.
  void slide(bool in);
  // Straight there, with no motion (a scene coming up with it hidden).
  void place(bool in);
  bool heading() const { return in_; }
  // Done moving.
  bool settled() const { return progress_ == (in_ ? 1.f : 0.f); }

  void onFrame() override;

 private:
  void apply();
  bool in_ = false;
  float progress_ = 0.f;
};
