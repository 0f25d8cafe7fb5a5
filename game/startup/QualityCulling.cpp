/*
 * Copies the drawing distances for the current quality level to the camera on the same object.
 * This happens once, at start, so a later change of quality does not reach a camera already
 * running.
 */
#include "game/startup/QualityCulling.h"

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/startup/ProgressManager.h"

void QualityCulling::onStart() {
  gx::Camera* camera = object().get<gx::Camera>();
  const ProgressManager* progress = gx::need<ProgressManager>();
  if (!camera || !progress) return;
  const CustomCulling* set = nullptr;
  switch (progress->qualityLevel) {
    case 1: set = &low; break;
    case 2: set = &medium; break;
    case 3: set = &high; break;
    // An unknown level leaves the camera's own distances in place.
    default: return;
  }
  // The fill must come first, as it would wipe out the three detail layers' own distances.
  camera->layerCullDistances.fill(static_cast<float>(set->all));
  camera->layerCullDistances[kLowestLayer] = static_cast<float>(set->lowest);
  camera->layerCullDistances[kMediumLayer] = static_cast<float>(set->medium);
  camera->layerCullDistances[kHighLayer] = static_cast<float>(set->high);
}
