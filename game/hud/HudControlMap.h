#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "game/hud/ElementBounds.h"
#include "game/hud/TouchLayout.h"

namespace gx {
class Object;
}  // namespace gx

// The HUD's touch controls as a player may arrange them, read off a built HUD: every control
// of the on-foot and the driving set (whatever takes touches in those groups, so a control
// added to the HUD joins by itself), and what each set must keep clear of: the counters,
// the minimap, the buttons shown in both and the marks that stay put (crosshair, rounds
// left). Controls that share one place, as the bike's jump shares the handbrake's, move as one.
class HudControlMap {
 public:
  enum class Set { OnFoot, Driving };
  struct Control {
    std::string name;
    Set set = Set::OnFoot;
    std::vector<gx::Ref<gx::Object>> objects;
    glm::vec2 anchor{0.f};
    TouchLayout::Placement standard;
    // What shows of it about its pivot, at its standard size.
    ElementBounds footprint;
  };
  struct Fixed {
    gx::Ref<gx::Object> object;
    // Both sets when none.
    std::optional<Set> set;
  };

  // `hudCanvas` is the HUD's root, live or a never-live sample. Read before any layout is put
  // on it, or the standard places would be the moved ones.
  explicit HudControlMap(gx::Object& hudCanvas);

  const std::vector<Control>& controls() const { return controls_; }
  const std::vector<Fixed>& fixed() const { return fixed_; }
  const Control* find(const std::string& name) const;
  // The fixed elements a set's controls keep clear of, on a canvas of that size (reference units).
  std::vector<std::pair<std::string, ElementBounds>> fixedBoxes(Set set, glm::vec2 canvas) const;
  ElementBounds box(const Control& c, const TouchLayout::Placement& p, glm::vec2 canvas) const;
  TouchLayout::Placement placementOf(const Control& c, const TouchLayout& layout) const;

  // Empty when every control of the layout lies on the screen clear of the others; else why not.
  std::string check(const TouchLayout& layout, glm::vec2 canvas) const;
  // Puts each control where the layout says, or in its standard place.
  void apply(const TouchLayout& layout) const;

  static const char* setName(Set s) { return s == Set::OnFoot ? "on foot" : "driving"; }

 private:
  void read(gx::Object& group, Set set);
  ElementBounds parentRect(const gx::Object& o, glm::vec2 canvas) const;

  gx::Ref<gx::Object> canvas_;
  std::vector<Control> controls_;
  std::vector<Fixed> fixed_;
};
