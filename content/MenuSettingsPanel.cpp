/*
 * Builds the settings panel: a page with quality, resolution and sensitivity on the left, three
 * switches on the right, and a footer with a note and two buttons. The local helpers place a row
 * in its column, store its control in a MenuUI field and route changes to a MenuUI method. The
 * panel is left inactive for MenuUI to open. It has to be created fifth among the menu's children.
 */
#include "content/MenuPage.h"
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
#include "game/host/ShowAD.h"
#include "game/startup/MenuUI.h"
#include "game/startup/MoreSettings.h"

namespace {

using Align = gx::Text::Align;

// The card's columns, in its own units: settings with a wide control on the left, switches on
// the right.
constexpr float kLeftEdge = -720.f;
// The columns run from -720 to -20 and from 110 to 720. The card is 1560 wide, so its edges are at
// -780 and 780, which leaves a margin of 60 on both sides.
constexpr float kLeftWidth = 700.f;
constexpr float kRightEdge = 110.f;
constexpr float kRightWidth = 610.f;

// Everything in the group sits at y -68, which cancels the +68 in the group's own position: for y
// = 230 the group is at 168 and the buttons at 100, 130 below the heading. The x offset does the
// same job sideways: the first button is centred at -435 - 187 = -622, so its left edge is exactly
// -720.
void qualityRow(gx::World& world, gx::Object& card, MenuUI& ui, float y) {
  gx::Ref<MenuUI> m(ui);
  menu_ui::heading(world, "QualityRow", card, {kLeftEdge + kLeftWidth * 0.5f, y}, kLeftWidth,
                   gx::text("menu.settings.Quality"), &gx::text("menu.settings.QualityHint"));
  // The highlight's places under the three buttons are fixed, 68 below this group's centre.
  gx::Object& group = ui::rect(world, "QualityGroup", card, {kLeftEdge + 98.f + 187.f, y - 130.f + 68.f}, {10.f, 10.f});
  menu_ui::plate(world, "QualityWell", group, {10.f, -68.f}, {618.f, 100.f}, menu_ui::kWell, 50.f);
  // Made after the well and before the buttons, so it shows over the one and under the labels of
  // the other. Its starting x of 0 matches none of the button centres; it has to be moved through
  // ui.qualitySelecter to mark a level.
  gx::Object& highlight = menu_ui::plate(world, "QualitySelecter", group, {0.f, -68.f}, {196.f, 84.f}, menu_ui::kAccent, 42.f);
  highlight.get<gx::UiImage>()->raycastTarget = false;
  ui.qualitySelecter = highlight;
  const std::pair<const char*, std::string> kLevels[] = {
      {"QualityLow", gx::text("menu.settings.QualityLow")}, {"QualityMedium", gx::text("menu.settings.QualityMedium")}, {"QualityHigh", gx::text("menu.settings.QualityHigh")}};
  // These centres must agree with the places the highlight is moved to, or it will sit off the
  // chosen button.
  const float xs[] = {-187.f, 12.f, 208.f};
  // Levels passed to SetQuality count from 1, while both arrays count from 0.
  for (int level = 1; level <= 3; ++level) {
    const auto& [name, words] = kLevels[level - 1];
    gx::Object& b = ui::rect(world, name, group, {xs[level - 1], -68.f}, {196.f, 84.f});
    // A fully transparent image gives the button an area to touch while the highlight beneath
    // stays visible.
    ui::image(b, glm::vec4(0.f));
    b.add<gx::Button>().onClick.push_back([m, level] {
      if (m) m->SetQuality(level);
    });
    menu_ui::text(world, "Label", b, {0.f, 0.f}, {196.f, 84.f}, words, 38.f);
  }
}

// A slider on the left under its title and value.
SliderReadout& sliderRow(gx::World& world, gx::Object& card, const char* name, float y, const std::string& title,
                         const char* sliderName, glm::vec2 range, bool wholeNumbers, gx::Ref<gx::Slider>& field,
                         SliderReadout::Format format, std::function<void(float)> changed) {
  // Puts the shared slider row in the left column, centred at -720 + 350 = -370. The readout is
  // returned so a caller can still add to it, as the resolution row does with its step names.
  menu_ui::SliderRow row = menu_ui::sliderRow(world, name, card, {kLeftEdge + kLeftWidth * 0.5f, y}, kLeftWidth, title,
                                              nullptr, sliderName, 60.f, range, wholeNumbers);
  row.readout.format = format;
  row.slider.onValueChanged.push_back(std::move(changed));
  field = row.slider;
  return row.readout;
}

// The flipped switch's new value is not passed on: menu_ui::switchRow drops the bool, and `apply`
// is a method without arguments. The toggle is kept in `field`, where MenuUI can reach it.
void switchRow(gx::World& world, gx::Object& card, const char* name, float y, const std::string& title,
               const std::string& hint, gx::Ref<gx::Toggle>& field, void (MenuUI::*apply)(), MenuUI& ui) {
  gx::Ref<MenuUI> m(ui);
  field = menu_ui::switchRow(world, name, card, {kRightEdge + kRightWidth * 0.5f, y}, kRightWidth, title, hint, [m, apply] {
    if (m) (m.get()->*apply)();
  });
}

}  // namespace

void buildSettingsPanel(gx::World& world, gx::Object& menu, MenuUI& ui, MoreSettings& more) {
  gx::Ref<MenuUI> m(ui);
  // The veil takes every touch, so nothing behind the panel reacts while it is open.
  auto [panel, card] = menu_ui::page(world, menu, "Settings", {1560.f, 860.f}, kLeftEdge, 600.f,
                                     gx::text("menu.settings.Title"), "CloseSettings", [m] {
                                       if (m) m->CloseSettings();
                                     });
  menu_ui::line(world, "Rule", card, {0.f, 290.f}, {1460.f, 2.f});
  menu_ui::line(world, "Split", card, {kRightEdge - 55.f, -15.f}, {2.f, 520.f});

  qualityRow(world, card, ui, 230.f);

  // The slider moves in whole numbers from 1 to 3, so the cast to int in the handler loses
  // nothing. Without that flag it would cut fractions off, turning 2.9 into 2.
  sliderRow(world, card, "ResolutionRow", -15.f, gx::text("menu.settings.Resolution"), "ResSlider", {1.f, 3.f}, true,
            ui.ResSlider, SliderReadout::Format::Steps, [m](float v) {
              if (m) m->ApplyResolution(static_cast<int>(v));
            })
      .steps = gx::textList("menu.settings.ResolutionSteps");
  sliderRow(world, card, "SensitivityRow", -195.f, gx::text("menu.settings.Sensitivity"), "senSlider", {1.f, 30.f}, false,
            ui.senSlider, SliderReadout::Format::OneDecimal, [m](float v) {
              if (m) m->ApplySensitivity(v);
            });

  // Rows 130 high at a pitch of 150, leaving gaps of 20 between the switches.
  switchRow(world, card, "Shadows", 180.f, gx::text("menu.settings.Shadows"), gx::text("menu.settings.ShadowsHint"), ui.shadowTGL, &MenuUI::SetShadows, ui);
  switchRow(world, card, "Fps", 30.f, gx::text("menu.settings.Fps"), gx::text("menu.settings.FpsHint"), ui.fpsToggle, &MenuUI::SetFPS, ui);
  switchRow(world, card, "SlowMo", -120.f, gx::text("menu.settings.SlowMo"), gx::text("menu.settings.SlowMoHint"), ui.SMKToggle, &MenuUI::SetSlowMoKills, ui);

  menu_ui::text(world, "Note", card, {kLeftEdge + 350.f, -360.f}, {700.f, 40.f}, gx::text("menu.settings.Note"), 28.f,
                menu_ui::kHint, Align::MiddleLeft);
  // The panel this button opens is built after this one, which is fine because Show runs only on a
  // tap.
  gx::Ref<MoreSettings> moreRef(more);
  menu_ui::textButton(world, "MoreSettingsButton", card, {210.f, -360.f}, {320.f, 96.f}, gx::text("menu.settings.MoreButton"),
                      {1.f, 1.f, 1.f, 0.12f}, [moreRef] {
                        if (moreRef) moreRef->Show();
                      });
  gx::Button& done = menu_ui::textButton(world, "DoneButton", card, {580.f, -360.f}, {320.f, 96.f}, gx::text("menu.settings.DoneButton"),
                                         menu_ui::kAccent, [m] {
                                           if (m) m->CloseSettings();
                                         });
  // Every third close of the settings brings an advert.
  gx::Ref<ShowAD> ad(done.object().add<ShowAD>());
  // Added after the handler that closes the panel. Of the two controls that close the settings
  // here, only this one calls Clickx; the page's own close button goes straight to CloseSettings.
  done.onClick.push_back([ad] {
    if (ad) ad->Clickx(3);
  });
  // Hidden once complete; the menu's settings button brings it up through MenuUI::ShowSettings.
  panel.setActive(false);
}
