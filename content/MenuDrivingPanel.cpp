#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/SliderReadout.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/startup/DrivingSettings.h"

namespace {

using Align = gx::Text::Align;

constexpr float kLeft = -540.f;  // the card's inner edges
constexpr float kWidth = 1080.f;

void schemeRow(gx::World& world, gx::Object& card, DrivingSettings& driving) {
  gx::Ref<DrivingSettings> d(driving);
  menu_ui::text(world, "SchemeLabel", card, {kLeft + 150.f, 150.f}, {300.f, 70.f}, gx::text("menu.driving.Scheme"), 44.f,
                glm::vec4(1.f), Align::MiddleLeft);
  menu_ui::plate(world, "SchemeWell", card, {160.f, 150.f}, {760.f, 104.f}, menu_ui::kWell, 52.f);
  const char* names[DrivingPrefs::kSchemes] = {"SchemeButtons", "SchemeWheel", "SchemeTilt"};
  const char* words[DrivingPrefs::kSchemes] = {"menu.driving.Buttons", "menu.driving.Wheel", "menu.driving.Tilt"};
  for (int i = 0; i < DrivingPrefs::kSchemes; ++i) {
    gx::Button& b = menu_ui::textButton(world, names[i], card, {-90.f + 250.f * static_cast<float>(i), 150.f},
                                        {240.f, 86.f}, gx::text(words[i]), driving.idleColor, [d, i] {
                                          if (d) d->SetScheme(i);
                                        });
    driving.schemeButtons[static_cast<size_t>(i)] = b.object().get<gx::UiImage>();
  }
  driving.schemeHint = menu_ui::text(world, "SchemeHint", card, {0.f, 65.f}, {kWidth, 44.f}, "", 30.f, menu_ui::kHint,
                                     Align::MiddleLeft);
  driving.hints = {gx::text("menu.driving.ButtonsHint"), gx::text("menu.driving.WheelHint"),
                   gx::text("menu.driving.TiltHint")};
}

void sensitivityRow(gx::World& world, gx::Object& card, DrivingSettings& driving) {
  gx::Ref<DrivingSettings> d(driving);
  gx::Object& row = ui::rect(world, "SensitivityRow", card, {0.f, -30.f}, {kWidth, 60.f});
  menu_ui::text(world, "Label", row, {0.f, 0.f}, {kWidth, 60.f}, gx::text("menu.driving.Sensitivity"), 44.f,
                glm::vec4(1.f), Align::MiddleLeft);
  gx::Text& value =
      menu_ui::text(world, "Value", row, {0.f, 0.f}, {kWidth, 60.f}, "", 44.f, menu_ui::kAccent, Align::MiddleRight);
  gx::Slider& s = menu_ui::slider(world, "DriveSensitivity", card, {0.f, -100.f}, kWidth, DrivingPrefs::kMinSensitivity,
                                  DrivingPrefs::kMaxSensitivity, false);
  s.onValueChanged.push_back([d](float v) {
    if (d) d->SetSensitivity(v);
  });
  auto& readout = row.add<SliderReadout>();
  readout.slider = s;
  readout.label = value;
  driving.sensitivitySlider = s;
}

}  // namespace

gx::Object& buildDrivingSettingsPanel(gx::World& world, gx::Object& menu, DrivingSettings& driving) {
  gx::Ref<DrivingSettings> d(driving);
  // Over the page it opens from, taking every touch until it is closed.
  gx::Object& panel = ui::fullRect(world, "DrivingSettings", menu);
  ui::image(panel, {0.f, 0.f, 0.02f, 0.62f});
  gx::Object& card = menu_ui::plate(world, "DrivingSettingsCard", panel, {0.f, 0.f}, {1240.f, 700.f}, menu_ui::kCard, 40.f);
  menu_ui::text(world, "Title", card, {-260.f, 275.f}, {560.f, 80.f}, gx::text("menu.driving.Title"), 60.f,
                glm::vec4(1.f), Align::MiddleLeft);
  gx::Object& close = menu_ui::plate(world, "CloseDrivingSettings", card, {540.f, 275.f}, glm::vec2(92.f),
                                     {1.f, 1.f, 1.f, 0.08f}, 46.f);
  close.add<gx::Button>().onClick.push_back([d] {
    if (d) d->Close();
  });
  menu_ui::symbol(world, close, {0.f, 0.f}, 46.f, menu_art::Icon::Close);

  driving.pickedColor = menu_ui::kAccent;
  driving.idleColor = {1.f, 1.f, 1.f, 0.f};
  schemeRow(world, card, driving);
  sensitivityRow(world, card, driving);
  menu_ui::text(world, "KeysNote", card, {0.f, -170.f}, {kWidth, 40.f}, gx::text("menu.driving.KeysNote"), 28.f,
                menu_ui::kHint, Align::MiddleLeft);
  menu_ui::textButton(world, "DrivingSettingsBack", card, {400.f, -255.f}, {320.f, 96.f},
                      gx::text("menu.driving.BackButton"), menu_ui::kAccent, [d] {
                        if (d) d->Close();
                      });
  driving.panel = panel;
  panel.setActive(false);
  return panel;
}
