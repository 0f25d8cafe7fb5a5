/*
 * Builds the driving controls page: a choice of control scheme, a sensitivity slider and a note.
 * Touches go to the DrivingSettings component, which is handed the button images, the hint text,
 * the colours and the slider. The colours must be set before the scheme row is built, because its
 * buttons are created with the idle one.
 */
#include "content/MenuPage.h"
#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/startup/DrivingSettings.h"

namespace {

using Align = gx::Text::Align;

// The card is 1240 wide, so 1080 leaves a margin of 80 on each side.
constexpr float kLeft = -540.f;  // the card's inner edges
constexpr float kWidth = 1080.f;

void schemeRow(gx::World& world, gx::Object& card, DrivingSettings& driving) {
  gx::Ref<DrivingSettings> d(driving);
  menu_ui::text(world, "SchemeLabel", card, {kLeft + 150.f, 150.f}, {300.f, 70.f}, gx::text("menu.driving.Scheme"), 44.f,
                glm::vec4(1.f), Align::MiddleLeft);
  // Made before the buttons, as the shared background they sit on. It spans -220 to 540.
  menu_ui::plate(world, "SchemeWell", card, {160.f, 150.f}, {760.f, 104.f}, menu_ui::kWell, 52.f);
  // Both lists need one entry for each scheme, in scheme order; a larger kSchemes would leave null
  // names at the end.
  const char* names[DrivingPrefs::kSchemes] = {"SchemeButtons", "SchemeWheel", "SchemeTilt"};
  const char* words[DrivingPrefs::kSchemes] = {"menu.driving.Buttons", "menu.driving.Wheel", "menu.driving.Tilt"};
  // Centres fall at -90, 160 and 410. The index is also the scheme's number: SetScheme() receives
  // it, and the button's image is stored under it.
  for (int i = 0; i < DrivingPrefs::kSchemes; ++i) {
    gx::Button& b = menu_ui::textButton(world, names[i], card, {-90.f + 250.f * static_cast<float>(i), 150.f},
                                        {240.f, 86.f}, gx::text(words[i]), driving.idleColor, [d, i] {
                                          if (d) d->SetScheme(i);
                                        });
    driving.schemeButtons[static_cast<size_t>(i)] = b.object().get<gx::UiImage>();
  }
  // Starts empty; the texts it can show are handed over below in the same order as the buttons.
  driving.schemeHint = menu_ui::text(world, "SchemeHint", card, {0.f, 65.f}, {kWidth, 44.f}, "", 30.f, menu_ui::kHint,
                                     Align::MiddleLeft);
  driving.hints = {gx::text("menu.driving.ButtonsHint"), gx::text("menu.driving.WheelHint"),
                   gx::text("menu.driving.TiltHint")};
}

void sensitivityRow(gx::World& world, gx::Object& card, DrivingSettings& driving) {
  gx::Ref<DrivingSettings> d(driving);
  // The row comes back as a temporary, but `slider` in it is a reference to the real slider, so
  // keeping that is fine. No hint is passed, and steps need not be whole.
  gx::Slider& s = menu_ui::sliderRow(world, "SensitivityRow", card, {0.f, -30.f}, kWidth, gx::text("menu.driving.Sensitivity"),
                                     nullptr, "DriveSensitivity", 70.f,
                                     {DrivingPrefs::kMinSensitivity, DrivingPrefs::kMaxSensitivity}, false)
                      .slider;
  s.onValueChanged.push_back([d](float v) {
    if (d) d->SetSensitivity(v);
  });
  driving.sensitivitySlider = s;
}

}  // namespace

gx::Object& buildDrivingSettingsPanel(gx::World& world, gx::Object& menu, DrivingSettings& driving) {
  gx::Ref<DrivingSettings> d(driving);
  // Over the page it opens from, taking every touch until it is closed.
  auto [panel, card] = menu_ui::page(world, menu, "DrivingSettings", {1240.f, 700.f}, kLeft, 560.f,
                                     gx::text("menu.driving.Title"), "CloseDrivingSettings", [d] {
                                       if (d) d->Close();
                                     });

  driving.pickedColor = menu_ui::kAccent;
  // Alpha 0 leaves an idle button invisible except for its label, with the well showing through.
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
  // Hidden only once everything is in place; opening it is left to the component.
  panel.setActive(false);
  return panel;
}
