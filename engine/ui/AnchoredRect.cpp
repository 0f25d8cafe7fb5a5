/*
 * Creates a child whose two anchors coincide, so it does not stretch with its parent and sizeDelta
 * is its whole size.
 */
#include "engine/ui/AnchoredRect.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace gx {

Object& anchoredRect(World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
  Object& o = world.create(name, &parent);
  auto& r = o.add<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.sizeDelta = size;
  r.setAnchoredPosition(position);
  return o;
}

}  // namespace gx
