/*
 * Sorts the elements of a built HUD into controls that may be moved and fixed elements they must
 * avoid, then tests and applies touch layouts against that list. The constructor does the reading
 * once; afterwards the lists don't change. Boxes are worked out for whatever canvas size the
 * caller gives, so a layout can be tested without being put on the screen. check() only reports
 * and apply() only moves, so a caller that wants a tested layout runs check() first.
 */
#include "game/hud/HudControlMap.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr HudControlMap::Set kOnFoot = HudControlMap::Set::OnFoot, kDriving = HudControlMap::Set::Driving;

// Looks at the object's own components, not its children's, and counts a hidden object too.
bool takesTouches(const gx::Object& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<const gx::PointerHandler*>(c.get())) return true;
  return false;
}

// Exact comparison is enough for elements built from the same numbers; a difference of one unit
// makes them separate controls.
bool samePlace(const gx::RectTransform& a, const gx::RectTransform& b) {
  return a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax && a.sizeDelta == b.sizeDelta &&
         a.anchoredPosition() == b.anchoredPosition();
}

}  // namespace

// With no "Hud" child the map stays empty, and check() then refuses any layout that names a
// control.
HudControlMap::HudControlMap(gx::Object& hudCanvas) : canvas_(hudCanvas) {
  gx::Object* hud = hudCanvas.findChild("Hud");
  if (!hud) return;
  gx::Object* onFoot = hud->findChild("FPSControls");
  gx::Object* driving = hud->findChild("CarControls");
  if (onFoot) read(*onFoot, kOnFoot);
  if (driving) read(*driving, kDriving);
  for (gx::Object* child : hud->children()) {
    if (child == onFoot || child == driving) continue;
    // Buttons that come and go (the car door's) are kept clear of even while hidden; messages
    // that come and go are not, or no control could be put where a tip once showed.
    if (takesTouches(*child) || child->activeSelf()) fixed_.push_back({*child, std::nullopt});
  }
}

// Only direct children count; anything nested moves with its parent.
void HudControlMap::read(gx::Object& group, Set set) {
  for (gx::Object* child : group.children()) {
    const auto* rect = child->get<gx::RectTransform>();
    if (!rect) continue;
    if (!takesTouches(*child)) {
      // Kept clear of in this set alone: the crosshair doesn't hinder the driving controls.
      if (child->activeSelf()) fixed_.push_back({*child, set});
      continue;
    }
    Control* shared = nullptr;
    // Comparing with the first object is enough, because all the objects of one control share a
    // place.
    for (Control& c : controls_)
      if (c.set == set && samePlace(*c.objects.front()->get<gx::RectTransform>(), *rect)) shared = &c;
    if (shared) {
      // Named after the one a player sees first.
      if (child->activeSelf() && !shared->objects.front()->activeSelf()) {
        // The name is the key that layouts use, so it changes together with the front object. When
        // both are hidden the first one read keeps the name: moneyButton stands for
        // weaponBuyButton too.
        shared->name = child->name();
        shared->objects.insert(shared->objects.begin(), *child);
      } else {
        shared->objects.push_back(*child);
      }
      continue;
    }
    Control c;
    c.name = child->name();
    c.set = set;
    c.objects.push_back(*child);
    c.anchor = rect->anchorMin;
    const float scale = child->transform().localScale().x;
    c.standard = {rect->anchoredPosition(), 1.f};
    // Against a parent of zero size the anchors add nothing, and taking away the position leaves
    // the bounds about the pivot.
    const ElementBounds own = ElementBounds::rectIn(*child, ElementBounds{glm::vec2(0.f), glm::vec2(0.f)})
                                  .moved(-rect->anchoredPosition());
    // Dividing by the element's own scale gives the footprint at scale 1, so box() can multiply by
    // any placement's scale. A scale of zero is left undivided.
    c.footprint = ElementBounds::shown(*child, own).scaled(scale != 0.f ? 1.f / scale : 1.f);
    controls_.push_back(std::move(c));
  }
}

const HudControlMap::Control* HudControlMap::find(const std::string& name) const {
  for (const Control& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

// Climbs to the canvas and works the rectangles out on the way back down. Only the canvas has a
// given size; the rest follows from it.
ElementBounds HudControlMap::parentRect(const gx::Object& o, glm::vec2 canvas) const {
  if (!o.parent() || &o == canvas_.get()) return {glm::vec2(0.f), canvas};
  const gx::Object& parent = *o.parent();
  if (&parent == canvas_.get()) return {glm::vec2(0.f), canvas};
  return ElementBounds::rectIn(parent, parentRect(parent, canvas));
}

std::vector<std::pair<std::string, ElementBounds>> HudControlMap::fixedBoxes(Set set, glm::vec2 canvas) const {
  std::vector<std::pair<std::string, ElementBounds>> out;
  for (const Fixed& f : fixed_) {
    // Skips objects that are gone and those of the other set; an element with no set counts for
    // both.
    if (!f.object || (f.set && *f.set != set)) continue;
    const ElementBounds b = ElementBounds::shown(*f.object, ElementBounds::rectIn(*f.object, parentRect(*f.object, canvas)));
    if (!b.empty()) out.emplace_back(f.object->name(), b);
  }
  return out;
}

// On a 1920 by 1080 canvas, anchor (1, 0) with position (-260, 220) puts the pivot at (1660, 220).
// Scaling comes before moving, so a control grows about its pivot.
ElementBounds HudControlMap::box(const Control& c, const TouchLayout::Placement& p, glm::vec2 canvas) const {
  return c.footprint.scaled(p.scale).moved(c.anchor * canvas + p.position);
}

TouchLayout::Placement HudControlMap::placementOf(const Control& c, const TouchLayout& layout) const {
  const auto it = layout.placements.find(c.name);
  return it == layout.placements.end() ? c.standard : it->second;
}

// Controls the layout doesn't name are tested at their standard places. The sets are tested apart,
// so a pedal may lie where the fire button does. The first problem found is returned.
std::string HudControlMap::check(const TouchLayout& layout, glm::vec2 canvas) const {
  for (const auto& [name, placement] : layout.placements)
    if (!find(name)) return fmt::format("the HUD has no control \"{}\"", name);
  for (Set set : {kOnFoot, kDriving}) {
    const auto fixed = fixedBoxes(set, canvas);
    std::vector<std::pair<const Control*, ElementBounds>> placed;
    for (const Control& c : controls_) {
      if (c.set != set) continue;
      const ElementBounds b = box(c, placementOf(c, layout), canvas);
      if (!b.inside(canvas)) return fmt::format("{} would leave the screen", c.name);
      for (const auto& [other, ob] : fixed)
        if (b.overlaps(ob)) return fmt::format("{} would lie over {}", c.name, other);
      for (const auto& [other, ob] : placed)
        if (b.overlaps(ob)) return fmt::format("{} would lie over {}", c.name, other->name);
      // Added after its own tests, so each pair is compared once and none with itself.
      placed.emplace_back(&c, b);
    }
  }
  return {};
}

// Values are set outright, not added, so applying twice changes nothing more and an empty layout
// restores the standard places.
void HudControlMap::apply(const TouchLayout& layout) const {
  for (const Control& c : controls_) {
    const TouchLayout::Placement p = placementOf(c, layout);
    for (const auto& o : c.objects) {
      if (!o) continue;
      o->get<gx::RectTransform>()->setAnchoredPosition(p.position);
      o->transform().setLocalScale({p.scale, p.scale, 1.f});
    }
  }
}
