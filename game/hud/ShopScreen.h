#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class Text;
class World;
}  // namespace gx

class GunId;
class UIManager;

// The gun shop's unlock screen: a card for every gun on the shop's wall, with the button
// that unlocks it (for an advert, or for a rewarded video) under the lock drawn over it,
// and a button that buys rounds for the weapon in hand for a video. It is opened from the
// button beside the HUD's buy button while a gun is in view.
class ShopScreen : public gx::Component {
 public:
  struct Slot {
    gx::Ref<GunId> tag;
    gx::Ref<gx::Object> button;
    gx::Ref<gx::Object> lock;
    gx::Ref<gx::Text> status;
  };
  std::vector<Slot> slots;

  static void build(gx::World& world, UIManager& ui, gx::Object& canvas);

  // Owned guns read as owned and lose their button and lock, whichever way they were got.
  void onFrame() override;
};
