#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/CameraView.h"

namespace gx {

class Runtime;
struct Bounds;

// Decides, once a frame, which renderers each enabled camera sees: inside its frustum and
// within its culling distance for the object's layer (and the quality's draw distance).
// Objects that came into view of any camera, or left the view of all, tell their
// components. The GL renderer draws these same lists, so what is drawn and what the game
// hears never disagree, and headless runs get the same events without a GPU.
class VisibilitySystem : public System {
 public:
  explicit VisibilitySystem(Runtime& runtime) : runtime_(runtime) {}

  void visibility() override;
  const std::vector<CameraView>& views() const { return views_; }
  int visibleCount() const { return visibleCount_; }
  // Milliseconds the last pass took, events included.
  float passMs() const { return passMs_; }

  static bool sees(const CameraView& view, const Bounds& box, int layer, float drawDistance);

 private:
  void buildViews(glm::ivec2 screen);
  static bool withinReach(const CameraView& view, const Bounds& box, float limit);
  static bool wholeWithinReach(const CameraView& view, const Bounds& box, float limit);

  Runtime& runtime_;
  std::vector<CameraView> views_;
  int visibleCount_ = 0;
  float passMs_ = 0.f;
  uint64_t passes_ = 0;
};

}  // namespace gx
