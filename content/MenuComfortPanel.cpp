#include <string>

#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/SliderReadout.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/startup/Comfort.h"
#include "game/startup/ComfortSettings.h"

namespace {

using Align = gx::Text::Align;

// Two columns in the card's units: the sliders and the aim switch on the left, the motion
// and subtitle switches on the right.
constexpr float kLeftEdge = -720.f;
constexpr float kLeftWidth = 700.f;
constexpr float kRightEdge = 110.f;
constexpr float kRightWidth = 610.f;

gx::Slider& sliderRow(gx::World& world, gx::Object& card, const char* name, float y, const std::string& title,
                      const std::string& hint, float lo, float hi, const char* pattern) {
  gx::Object& row = ui::rect(world, name, card, {kLeftEdge + kLeftWidth * 0.5f, y}, {kLeftWidth, 60.f});
  menu_ui::text(world, "Label", row, {0.f, 0.f}, {kLeftWidth, 60.f}, title, 42.f, glm::vec4(1.f), Align::MiddleLeft);
  menu_ui::text(world, "Hint", row, {0.f, -42.f}, {kLeftWidth, 36.f}, hint, 27.f, menu_ui::kHint, Align::MiddleLeft);
  gx::Text& value = menu_ui::text(world, "Value", row, {0.f, 0.f}, {kLeftWidth, 60.f}, "", 42.f, menu_ui::kAccent,
                                  Align::MiddleRight);
  gx::Slider& s = menu_ui::slider(world, std::string(name) + "Slider", card, {kLeftEdge + kLeftWidth * 0.5f, y - 100.f},
                                  kLeftWidth, lo, hi, true);
  auto& readout = row.add<SliderReadout>();
  readout.slider = s;
  readout.label = value;
  readout.format = SliderReadout::Format::Whole;
  readout.pattern = pattern;
  return s;
}

}  // namespace

gx::Object& buildComfortPanel(gx::World& world, gx::Object& menu, ComfortSettings& comfort) {
  gx::Ref<ComfortSettings> c(comfort);
  // Over the page it opens from, taking every touch until it is closed.
  gx::Object& panel = ui::fullRect(world, "Comfort", menu);
  ui::image(panel, {0.f, 0.f, 0.02f, 0.62f});
  gx::Object& card = menu_ui::plate(world, "ComfortCard", panel, {0.f, 0.f}, {1560.f, 860.f}, menu_ui::kCard, 40.f);
  menu_ui::text(world, "Title", card, {kLeftEdge + 300.f, 355.f}, {600.f, 80.f}, gx::text("menu.comfort.Title"), 60.f,
                glm::vec4(1.f), Align::MiddleLeft);
  gx::Object& close = menu_ui::plate(world, "CloseComfort", card, {700.f, 355.f}, glm::vec2(92.f), {1.f, 1.f, 1.f, 0.08f},
                                     46.f);
  close.add<gx::Button>().onClick.push_back([c] {
    if (c) c->Close();
  });
  menu_ui::symbol(world, close, {0.f, 0.f}, 46.f, menu_art::Icon::Close);
  menu_ui::plate(world, "Rule", card, {0.f, 290.f}, {1460.f, 2.f}, {1.f, 1.f, 1.f, 0.08f}, 0.f)
      .get<gx::UiImage>()
      ->raycastTarget = false;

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

  struct Row {
    const char* name;
    const std::string& title;
    const std::string& hint;
    gx::Ref<gx::Toggle> ComfortSettings::*field;
    void (ComfortSettings::*apply)();
    float x, y, width;
  };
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
    comfort.*r.field = menu_ui::switchRow(world, r.name, card, {r.x, r.y}, r.width, r.title, r.hint, [c, apply = r.apply] {
      if (c) (c.get()->*apply)();
    });
  }
  menu_ui::textButton(world, "ComfortBack", card, {580.f, -360.f}, {320.f, 96.f}, gx::text("menu.comfort.BackButton"),
                      menu_ui::kAccent, [c] {
                        if (c) c->Close();
                      });
  comfort.panel = panel;
  panel.setActive(false);
  return panel;
}
