/*
 * Clones an element recursively: one call makes one object under `parent`, copies its rectangle,
 * local scale, rotation and visual components, then descends into its children.
 */
#include "game/hud/HudLikeness.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

gx::Object& HudLikeness::copy(gx::World& world, const gx::Object& source, gx::Object& parent) {
  gx::Object& o = world.create(source.name(), &parent);
  if (const auto* r = source.get<gx::RectTransform>()) {
    auto& rect = o.add<gx::RectTransform>();
    rect.anchorMin = r->anchorMin;
    rect.anchorMax = r->anchorMax;
    rect.sizeDelta = r->sizeDelta;
    rect.pivot = r->pivot;
    rect.setAnchoredPosition(r->anchoredPosition());
  }
  o.transform().setLocalScale(source.transform().localScale());
  o.transform().setLocalRotation(source.transform().localRotation());
  // The component is copied whole; touches are then switched off on the copy alone.
  if (const auto* image = source.get<gx::UiImage>()) o.add<gx::UiImage>(*image).raycastTarget = false;
  if (const auto* text = source.get<gx::Text>()) o.add<gx::Text>(*text).raycastTarget = false;
  if (source.get<gx::RectMask>()) o.add<gx::RectMask>();
  // A child hidden at this moment is left out with everything under it, while the root is copied
  // even when inactive.
  for (const gx::Object* child : source.children())
    if (child->activeSelf()) copy(world, *child, o);
  return o;
}
