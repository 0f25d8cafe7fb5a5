#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class Text;
}  // namespace gx

// The desktop host's screens drawn in the game: an advert or a service panel with "关闭",
// a rewarded video with "观看" and "跳过", then its countdown while it plays. It follows
// whatever the host shows, every frame; with another host it stays hidden.
class HostOverlayView : public gx::Component {
 public:
  gx::Ref<gx::Object> panel;
  gx::Ref<gx::Text> title;
  gx::Ref<gx::Text> body;
  gx::Ref<gx::Text> countdown;
  gx::Ref<gx::Object> watchButton;
  gx::Ref<gx::Object> skipButton;
  gx::Ref<gx::Object> closeButton;

  void onAfterFrame() override;

  void watch();
  void skip();
};
