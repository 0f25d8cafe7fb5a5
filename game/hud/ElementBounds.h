#pragma once

#include <glm/vec2.hpp>

namespace gx {
class Object;
}  // namespace gx

// Where interface elements lie, worked out from their rectangles alone, without a layout pass
// and whether or not they are live or shown: the touch layout measures the HUD in the menu,
// where no HUD runs, and its driving controls while they are hidden.
struct ElementBounds {
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};

  bool empty() const { return lo.x > hi.x || lo.y > hi.y; }
  void add(const ElementBounds& b);
  ElementBounds moved(glm::vec2 by) const { return {lo + by, hi + by}; }
  ElementBounds scaled(float s) const { return {lo * s, hi * s}; }
  // Shared area, not a shared edge.
  bool overlaps(const ElementBounds& b) const;
  bool inside(glm::vec2 size) const;

  // The element's rectangle in its parent's frame, given the parent's rectangle there.
  static ElementBounds rectIn(const gx::Object& element, const ElementBounds& parentRect);
  // What a player sees of the element and of everything shown in it, in the frame where the
  // element's rectangle is `rect`: each picture or line of text, also where it reaches out of
  // its parent (a mission's bubble beside its button); a masked element (the minimap) stands
  // for what turns inside it. The element itself counts even when hidden; hidden parts do not.
  static ElementBounds shown(const gx::Object& element, const ElementBounds& rect);
};
