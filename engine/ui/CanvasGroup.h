#pragma once

#include "engine/core/Component.h"

namespace gx {

// Opacity and input switches for a whole branch of the interface. Opacities multiply down
// the tree; a branch that is fully transparent is neither drawn nor hit.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  // False: the controls below ignore the player.
  bool interactable = true;
  // False: touches pass through the branch to whatever lies beneath.
  bool blocksRaycasts = true;
};

}  // namespace gx
