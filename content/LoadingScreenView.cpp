#include "content/LoadingScreenView.h"

#include "engine/ui/CanvasGroup.h"
#include "game/startup/Loader.h"

void LoadingScreenView::onAfterFrame() {
  if (!group) return;
  float opacity = Loader::Instance ? Loader::Instance->group : 0.f;
  group->alpha = opacity;
  group->blocksRaycasts = opacity > 0.f;
}
