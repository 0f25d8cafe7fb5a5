/*
 * Builds the page of more settings and, along with it, the screens that open from it: touch
 * layout, comfort and driving controls. For each of those it adds a component to the menu, has the
 * screen built around it, and gives this page a button that calls the component's Show(). The
 * order of building matters, since the later pages must cover this one.
 */
#include "content/MenuPage.h"
#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "game/hud/TouchLayoutEditor.h"
#include "game/startup/ComfortSettings.h"
#include "game/startup/DrivingSettings.h"
#include "game/startup/MoreSettings.h"

// Fills in the toggles and the panel of `more`, which the callbacks reach through a Ref that they
// test first.
gx::Object& buildMoreSettingsPanel(gx::World& world, gx::Object& menu, MoreSettings& more) {
  gx::Ref<MoreSettings> m(more);
  // Over the settings, it takes every touch until it is closed, as they do.
  auto [panel, card] = menu_ui::page(world, menu, "MoreSettings", {1240.f, 700.f}, -540.f, 560.f,
                                     gx::text("menu.more.Title"), "CloseMoreSettings", [m] {
                                       if (m) m->Close();
                                     });

  constexpr float kRowWidth = 1080.f;
  // The switch callbacks pass no value; the toggle itself is kept in `more`.
  more.autoSaveToggle = menu_ui::switchRow(world, "AutoSave", card, {0.f, 110.f}, kRowWidth, gx::text("menu.more.AutoSave"),
                                           gx::text("menu.more.AutoSaveHint"), [m] {
                                             if (m) m->SetAutoSave();
                                           });
  more.fewerAdsToggle = menu_ui::switchRow(world, "FewerAds", card, {0.f, -40.f}, kRowWidth, gx::text("menu.more.FewerAds"),
                                           gx::text("menu.more.FewerAdsHint"), [m] {
                                             if (m) m->SetFewerAds();
                                           });
  // The touch layout has a screen of its own, opened over this page and back to it.
  TouchLayoutEditor& editor = menu.add<TouchLayoutEditor>();
  // The screen is built before the button below, so Show() has something to open by the time it
  // can be pressed.
  buildTouchLayoutScreen(world, editor);
  gx::Ref<TouchLayoutEditor> layout(editor);
  // First of four buttons on one line, centred at -465, -155, 155 and 465. At 280 wide they stand
  // 30 apart, so a longer label has little room to grow.
  menu_ui::textButton(world, "TouchLayoutButton", card, {-465.f, -255.f}, {280.f, 96.f}, gx::text("menu.more.TouchLayout"),
                      menu_ui::kGreen, [layout] {
                        if (layout) layout->Show();
                      });
  menu_ui::textButton(world, "MoreSettingsBack", card, {465.f, -255.f}, {280.f, 96.f}, gx::text("menu.more.BackButton"),
                      menu_ui::kAccent, [m] {
                        if (m) m->Close();
                      });
  // Built after this page, so it covers it.
  gx::Ref<ComfortSettings> comfort(menu.add<ComfortSettings>());
  // The returned panel can be dropped, because the builder has already stored it in the component.
  buildComfortPanel(world, menu, *comfort);
  menu_ui::textButton(world, "ComfortButton", card, {155.f, -255.f}, {280.f, 96.f}, gx::text("menu.comfort.Button"),
                      {1.f, 1.f, 1.f, 0.12f}, [comfort] {
                        if (comfort) comfort->Show();
                      });
  // The driving page follows the same order: component first, then its page, then the button that
  // shows it.
  gx::Ref<DrivingSettings> driving(menu.add<DrivingSettings>());
  buildDrivingSettingsPanel(world, menu, *driving);
  menu_ui::textButton(world, "DrivingSettingsButton", card, {-155.f, -255.f}, {280.f, 96.f},
                      gx::text("menu.more.DrivingButton"), {1.f, 1.f, 1.f, 0.12f}, [driving] {
                        if (driving) driving->Show();
                      });
  more.panel = panel;
  // Hides this page alone; the comfort and driving builders have already hidden theirs.
  panel.setActive(false);
  return panel;
}
