/*
 * Lets the player drag and resize likenesses of the HUD's controls and stores the result for the
 * present screen shape. Show() loads a working copy, `layout_`, which pick(), drag(), drop() and
 * SetSize() change, and only Save() writes it to the preferences. Each change is tested with the
 * control map's check(), whose empty answer means that the layout fits; what fails is put back.
 * The map and likenesses are built at the first Show() and used again after that.
 */
#include "game/hud/TouchLayoutEditor.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/HudLikeness.h"
#include "game/hud/LayoutHandle.h"

namespace {

constexpr glm::vec4 kPicked{1.f, 0.85f, 0.2f, 0.35f};
constexpr glm::vec4 kRefused{1.f, 0.15f, 0.1f, 0.45f};
// Nearly invisible, for controls whose own picture is fully transparent.
constexpr glm::vec4 kTouchArea{1.f, 1.f, 1.f, 0.01f};

// A child that fills its parent and lets touches through. It serves both as the tint over a picked
// control and, fully transparent, as the root of a group of likenesses.
gx::Object& cover(gx::World& world, const char* name, gx::Object& parent, glm::vec4 colour) {
  gx::Object& o = world.create(name, &parent);
  o.add<gx::RectTransform>().stretch();
  auto& image = o.add<gx::UiImage>();
  image.color = colour;
  image.raycastTarget = false;
  return o;
}

}  // namespace

TouchLayoutEditor::TouchLayoutEditor() = default;
TouchLayoutEditor::~TouchLayoutEditor() = default;
// A copy builds its own likeness when it is shown.
TouchLayoutEditor::TouchLayoutEditor(const TouchLayoutEditor& other)
    : gx::Component(other), screen(other.screen), preview(other.preview), setLabel(other.setLabel),
      sizeSlider(other.sizeSlider), sizeRow(other.sizeRow), notice(other.notice) {}

glm::vec2 TouchLayoutEditor::canvas() const { return glm::vec2(runtime().device().screen) / pixelsPerUnit(); }

float TouchLayoutEditor::pixelsPerUnit() const {
  const gx::Canvas* c = screen ? screen->get<gx::Canvas>() : nullptr;
  return c ? c->scaleFactor(glm::vec2(runtime().device().screen)) : 1.f;
}

// Starts afresh from what is stored, so changes left unsaved at an earlier Close() are gone. The
// preview has to exist first, because the check, the placing and showSet() all work on it.
void TouchLayoutEditor::Show() {
  if (!screen) return;
  if (!map_) buildPreview();
  // What is stored for this screen's shape, if it still fits; else the standard places.
  const int aspect = TouchLayout::aspectOf(runtime().device().screen);
  std::string problem;
  std::optional<TouchLayout> stored = TouchLayout::load(runtime().prefs(), aspect, problem);
  layout_ = stored && map_->check(*stored, canvas()).empty() ? *stored : TouchLayout{aspect, {}};
  for (const HudControlMap::Control& c : map_->controls()) place(c, map_->placementOf(c, layout_));
  // Cleared before markPicked(), which then takes every mark off and hides the size row.
  picked_.clear();
  markPicked(true);
  if (notice) notice->text.clear();
  set_ = HudControlMap::Set::OnFoot;
  showSet();
  screen->setActive(true);
}

void TouchLayoutEditor::Close() {
  picked_.clear();
  if (screen) screen->setActive(false);
}

bool TouchLayoutEditor::shown() const { return screen && screen->activeSelf(); }

void TouchLayoutEditor::Save() {
  if (!map_) return;
  // Only what differs from the standard is kept, so a later change of the standard places
  // reaches every control the player left alone.
  TouchLayout kept{layout_.aspect, {}};
  for (const HudControlMap::Control& c : map_->controls()) {
    const TouchLayout::Placement p = map_->placementOf(c, layout_);
    // Exact comparison is enough here: an untouched control gets its placement from the standard
    // one, while a moved one that lands exactly there needs no entry.
    if (!(p == c.standard)) kept.placements[c.name] = p;
  }
  // A refused layout is not stored and the screen stays open, so the player can go on changing it.
  if (!map_->check(kept, canvas()).empty()) {
    refuse();
    return;
  }
  kept.store(runtime().prefs());
  Close();
}

void TouchLayoutEditor::onFrame() {
  // The phone's back key leaves as 返回 does.
  if (shown() && runtime().input().backPressed()) Close();
}

// Changes the working layout only; what is stored stays until Save().
void TouchLayoutEditor::Reset() {
  if (!map_) return;
  layout_.placements.clear();
  for (const HudControlMap::Control& c : map_->controls()) place(c, c.standard);
  if (notice) notice->text.clear();
  markPicked(true);
}

void TouchLayoutEditor::ToggleSet() {
  set_ = set_ == HudControlMap::Set::OnFoot ? HudControlMap::Set::Driving : HudControlMap::Set::OnFoot;
  picked_.clear();
  markPicked(true);
  showSet();
}

void TouchLayoutEditor::showSet() {
  const bool onFoot = set_ == HudControlMap::Set::OnFoot;
  if (onFoot_) onFoot_->setActive(onFoot);
  if (driving_) driving_->setActive(!onFoot);
  if (setLabel) setLabel->text = gx::text(onFoot ? "menu.layout.OnFoot" : "menu.layout.Driving");
  // Both callers have just cleared the pick, so there is nothing to size.
  if (sizeRow) sizeRow->setActive(false);
}

// The new size is tried on a copy of the layout, so a refused one leaves `layout_` and the
// likeness as they were.
void TouchLayoutEditor::SetSize() {
  const HudControlMap::Control* c = map_ ? map_->find(picked_) : nullptr;
  if (!c || !sizeSlider) return;
  TouchLayout::Placement p = map_->placementOf(*c, layout_);
  const float was = p.scale;
  p.scale = std::clamp(sizeSlider->value(), TouchLayout::kMinScale, TouchLayout::kMaxScale);
  TouchLayout tried = layout_;
  tried.placements[c->name] = p;
  if (!map_->check(tried, canvas()).empty()) {
    // Set without notice, so that putting the slider back doesn't count as a new size from the
    // player.
    sizeSlider->setValueWithoutNotify(was);
    refuse();
    return;
  }
  layout_ = tried;
  place(*c, p);
  if (notice) notice->text.clear();
}

void TouchLayoutEditor::pick(const std::string& control) {
  const HudControlMap::Control* c = map_ ? map_->find(control) : nullptr;
  if (!c) return;
  picked_ = control;
  // Remembered as the base for the drag that may follow and as the place to return to if the drop
  // is refused.
  before_ = map_->placementOf(*c, layout_);
  if (sizeRow) sizeRow->setActive(true);
  if (sizeSlider) sizeSlider->setValueWithoutNotify(before_.scale);
  markPicked(true);
}

// `offset` is in pixels and counts from the pick, not from the last call: each call starts again
// from `before_`, so steps don't add up and a control held at the edge comes away as soon as the
// finger does.
void TouchLayoutEditor::drag(const std::string& control, glm::vec2 offset) {
  const HudControlMap::Control* c = map_ ? map_->find(control) : nullptr;
  if (!c || control != picked_) return;
  TouchLayout::Placement p = before_;
  p.position += offset / pixelsPerUnit();
  // Held on the screen while it moves: a control is never dragged out of sight.
  const glm::vec2 size = canvas();
  const ElementBounds b = map_->box(*c, p, size);
  // Pushes the box back by as much as it sticks out: a left edge at -30 moves it 30 right, a right
  // edge 20 past the screen moves it 20 left.
  p.position += glm::max(glm::vec2(0.f), -b.lo) - glm::max(glm::vec2(0.f), b.hi - size);
  layout_.placements[c->name] = p;
  place(*c, p);
  // A place that doesn't fit is only tinted while the finger moves, so a control can pass over
  // others on its way; drop() decides.
  markPicked(map_->check(layout_, size).empty());
}

void TouchLayoutEditor::drop(const std::string& control) {
  const HudControlMap::Control* c = map_ ? map_->find(control) : nullptr;
  if (!c || control != picked_) return;
  if (map_->check(layout_, canvas()).empty()) {
    if (notice) notice->text.clear();
    markPicked(true);
    return;
  }
  // This may leave an entry equal to the standard place, which Save() leaves out.
  layout_.placements[c->name] = before_;
  place(*c, before_);
  refuse();
}

void TouchLayoutEditor::refuse() {
  if (notice) notice->text = gx::text("menu.layout.Refused");
  // By the time drop() and SetSize() refuse, the last placement has been put back, so the tint
  // returns to normal.
  markPicked(true);
}

// Shows the tint on the picked control alone; an empty pick matches no control and hides the size
// row too.
void TouchLayoutEditor::markPicked(bool fits) {
  for (auto& [name, likeness] : likenesses_) {
    if (!likeness.mark) continue;
    likeness.mark->setActive(name == picked_);
    if (auto* image = likeness.mark->get<gx::UiImage>()) image->color = fits ? kPicked : kRefused;
  }
  if (picked_.empty() && sizeRow) sizeRow->setActive(false);
}

void TouchLayoutEditor::place(const HudControlMap::Control& c, const TouchLayout::Placement& p) {
  const auto it = likenesses_.find(c.name);
  if (it == likenesses_.end() || !it->second.object) return;
  // The scale goes on the whole likeness, so its mark, being a child, moves and grows with it.
  it->second.object->get<gx::RectTransform>()->setAnchoredPosition(p.position);
  it->second.object->transform().setLocalScale({p.scale, p.scale, 1.f});
}

void TouchLayoutEditor::buildPreview() {
  gx::World& world = object().world();
  // The real HUD, built where nothing of it runs: a never-live sample to measure and copy.
  gx::Object& sample = world.createTemplate("TouchLayoutSample");
  HudBuilder::build(world, &sample);
  // Dereferenced unchecked: HudBuilder::build() must leave a child named "HUD" under the sample.
  gx::Object& hud = *sample.findChild("HUD");
  map_ = std::make_unique<HudControlMap>(hud);
  // The map is made before this return, so layouts can be checked and saved even with no preview
  // to draw in.
  if (!preview) return;
  gx::Object& fixed = cover(world, "FixedPreview", *preview, glm::vec4(0.f));
  onFoot_ = cover(world, "OnFootPreview", *preview, glm::vec4(0.f));
  driving_ = cover(world, "DrivingPreview", *preview, glm::vec4(0.f));
  // Likenesses that belong to neither set go under the fixed root, which showSet() never hides.
  const auto setRoot = [&](std::optional<HudControlMap::Set> set) -> gx::Object& {
    if (!set) return fixed;
    return *set == HudControlMap::Set::OnFoot ? *onFoot_ : *driving_;
  };
  for (const HudControlMap::Fixed& f : map_->fixed()) {
    if (!f.object) continue;
    gx::Object& copy = HudLikeness::copy(world, *f.object, setRoot(f.set));
    // What stays put is shown dimmer than what can be moved.
    copy.setActive(true);
    for (auto* image : copy.getAllInChildren<gx::UiImage>(true)) image->color.a *= 0.6f;
    for (auto* text : copy.getAllInChildren<gx::Text>(true)) text->color.a *= 0.6f;
  }
  for (const HudControlMap::Control& c : map_->controls()) {
    // The first of a control's objects stands for it, so the map must list at least one.
    gx::Object& copy = HudLikeness::copy(world, *c.objects.front(), setRoot(c.set));
    copy.setActive(true);
    // The whole control takes the finger, whatever of it is drawn.
    auto* face = copy.get<gx::UiImage>();
    if (!face) face = &copy.add<gx::UiImage>();
    if (face->color.a <= 0.f) face->color = kTouchArea;
    face->raycastTarget = true;
    auto& handle = copy.add<LayoutHandle>();
    // The handle knows its control by name, the same key that pick(), drag(), drop() and
    // `likenesses_` use.
    handle.editor = *this;
    handle.control = c.name;
    gx::Object& mark = cover(world, "Picked", copy, kPicked);
    mark.setActive(false);
    likenesses_[c.name] = {copy, mark};
  }
}
