#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Animator;
class Object;
}  // namespace gx

// The body the selfie camera films: one hat of its wardrobe, chosen when the scene starts,
// the head turned to the camera and the right arm holding the phone out to it.
class Selfie : public gx::Component {
 public:
  gx::Ref<gx::Object> rightArm, head, handTarget, headTargetCam;
  std::vector<gx::Ref<gx::Object>> headware;
  gx::Ref<gx::Animator> anim;

  void onStart() override;
  void onAfterFrame() override;
  // The hat on, or -1 before the scene has started.
  int hat() const { return hat_; }

 private:
  int hat_ = -1;
};
