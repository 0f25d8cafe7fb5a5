/*
 * Builds the comfort settings page and wires it to a ComfortSettings component. Controls are made
 * with the shared menu_ui parts; their callbacks call the component's setters, and the component
 * in turn receives references to the sliders, the switches and the panel. The page is finished in
 * full and then hidden, ready for the component to show.
 */
#include <string>

#include "content/MenuPage.h"
#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/SliderReadout.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/startup/Comfort.h"
#include "game/startup/ComfortSettings.h"

namespace {

// Two columns in the card's units: the sliders and the aim switch on the left, the motion
// and subtitle switches on the right.
constexpr float kLeftEdge = -720.f;
constexpr float kLeftWidth = 700.f;
// The left column ends at -720 + 700 = -20, which leaves 130 units between the columns. The right
// one ends at 720, matching the left edge.
constexpr float kRightEdge = 110.f;
constexpr float kRightWidth = 610.f;
// This page has more to say in its rows than the others, in slightly smaller type.
constexpr menu_ui::RowType kRowType{42.f, 27.f};

// A slider under its title, hint and value, the value shown whole through `pattern`.
gx::Slider& sliderRow(gx::World& world, gx::Object& card, const char* name, float y, const std::string& title,
                      const std::string& hint, float lo, float hi, const char* pattern) {
  // Rows are placed by their centre, hence the half width added to the left edge. The slider sits
  // 100 below the title and moves in whole steps.
  menu_ui::SliderRow row = menu_ui::sliderRow(world, name, card, {kLeftEdge + kLeftWidth * 0.5f, y}, kLeftWidth, title,
                                              &hint, std::string(name) + "Slider", 100.f, {lo, hi}, true, kRowType);
  row.readout.format = SliderReadout::Format::Whole;
  row.readout.pattern = pattern;
  return row.slider;
}

}  // namespace

// `comfort` must already exist, as its fields are filled in here. The returned panel is the same
// one stored in it.
gx::Object& buildComfortPanel(gx::World& world, gx::Object& menu, ComfortSettings& comfort) {
  // The callbacks outlive this call, so they hold this Ref and test it before each use; once it is
  // empty, a touch does nothing.
  gx::Ref<ComfortSettings> c(comfort);
  // Over the page it opens from, taking every touch until it is closed.
  auto [panel, card] = menu_ui::page(world, menu, "Comfort", {1560.f, 860.f}, kLeftEdge, 600.f,
                                     gx::text("menu.comfort.Title"), "CloseComfort", [c] {
                                       if (c) c->Close();
                                     });
  menu_ui::line(world, "Rule", card, {0.f, 290.f}, {1460.f, 2.f});

  gx::Slider& fov = sliderRow(world, card, "Fov", 225.f, gx::text("menu.comfort.Fov"), gx::text("menu.comfort.FovHint"),
                              Comfort::kMinFov, Comfort::kMaxFov, "menu.comfort.FovValue");
  fov.onValueChanged.push_back([c](float v) {
    if (c) c->SetFov(v);
  });
  comfort.fovSlider = fov;
  gx::Slider& assist = sliderRow(world, card, "AimAssist", 30.f, gx::text("menu.comfort.AimAssist"),
                                 gx::text("menu.comfort.AimAssistHint"), 0.f, 100.f, "menu.comfort.AimAssistValue");
  assist.onValueChanged.push_back([c](float v) {
    if (c) c->SetAimAssist(v);
  });
  comfort.aimAssistSlider = assist;

  // What differs from switch to switch. `field` names the member that receives the toggle and
  // `apply` the method run by a touch, so one loop can wire them all. Unlike the slider setters,
  // `apply` is passed no value.
  struct Row {
    const char* name;
    const std::string& title;
    const std::string& hint;
    gx::Ref<gx::Toggle> ComfortSettings::*field;
    void (ComfortSettings::*apply)();
    float x, y, width;
  };
  // Column centres: -720 + 350 = -370 and 110 + 305 = 415.
  const float left = kLeftEdge + kLeftWidth * 0.5f, right = kRightEdge + kRightWidth * 0.5f;
  const Row rows[] = {
      {"HoldToAim", gx::text("menu.comfort.HoldToAim"), gx::text("menu.comfort.HoldToAimHint"),
       &ComfortSettings::holdToAimToggle, &ComfortSettings::SetHoldToAim, left, -175.f, kLeftWidth},
      {"CameraShake", gx::text("menu.comfort.CameraShake"), gx::text("menu.comfort.CameraShakeHint"),
       &ComfortSettings::cameraShakeToggle, &ComfortSettings::SetCameraShake, right, 210.f, kRightWidth},
      {"WeaponSway", gx::text("menu.comfort.WeaponSway"), gx::text("menu.comfort.WeaponSwayHint"),
       &ComfortSettings::weaponSwayToggle, &ComfortSettings::SetWeaponSway, right, 60.f, kRightWidth},
      {"HeadBob", gx::text("menu.comfort.HeadBob"), gx::text("menu.comfort.HeadBobHint"), &ComfortSettings::headBobToggle,
       &ComfortSettings::SetHeadBob, right, -90.f, kRightWidth},
      {"Subtitles", gx::text("menu.comfort.Subtitles"), gx::text("menu.comfort.SubtitlesHint"),
       &ComfortSettings::subtitlesToggle, &ComfortSettings::SetSubtitles, right, -240.f, kRightWidth},
  };
  for (const Row& r : rows) {
    // `apply` is copied into the callback because `rows` is gone once this function returns.
    comfort.*r.field = menu_ui::switchRow(world, r.name, card, {r.x, r.y}, r.width, r.title, r.hint, [c, apply = r.apply] {
      if (c) (c.get()->*apply)();
    });
  }
  menu_ui::textButton(world, "ComfortBack", card, {580.f, -360.f}, {320.f, 96.f}, gx::text("menu.comfort.BackButton"),
                      menu_ui::kAccent, [c] {
                        if (c) c->Close();
                      });
  // Stored before hiding, so the component has the panel it needs to open and close the page.
  comfort.panel = panel;
  panel.setActive(false);
  return panel;
}
