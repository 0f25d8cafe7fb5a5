/*
 * Copies the loader's opacity to the canvas group; with no loader the screen is transparent and
 * blocks no touches.
 */
#include "content/LoadingScreenView.h"

#include "engine/core/Managers.h"
#include "engine/ui/CanvasGroup.h"
#include "game/startup/Loader.h"

void LoadingScreenView::onAfterFrame() {
  if (!group) return;
  const Loader* loader = gx::need<Loader>();
  float opacity = loader ? loader->group : 0.f;
  group->alpha = opacity;
  group->blocksRaycasts = opacity > 0.f;
}
