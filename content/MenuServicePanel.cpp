/*
 * Builds the service screen, a dimmed full-screen panel with a card, four action rows and a close
 * button. Each row calls one method of the YinSi component that sits on the panel itself. The
 * panel is returned inactive, and the caller opens it with setActive(true).
 */
#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/host/CloseButton.h"
#include "game/host/EnabledAD.h"
#include "game/host/YinSi.h"

gx::Object& buildServicePanel(gx::World& world, gx::Object& menu) {
    gx::Object& panel = ui::fullRect(world, "ServicePanel", menu);
  ui::image(panel, {0.f, 0.f, 0.02f, 0.62f});
  // Opening the service screen is an advert's moment too.
  panel.add<EnabledAD>();
  gx::Ref<YinSi> service(panel.add<YinSi>());
  menu_ui::plate(world, "ServiceCard", panel, {0.f, 0.f}, {900.f, 800.f}, menu_ui::kCard, 40.f);
  menu_ui::text(world, "Title", panel, {0.f, 315.f}, {800.f, 80.f}, gx::text("menu.service.Title"), 56.f);

  struct Entry {
    const char* name;
    menu_art::Icon icon;
    std::string words;
    // A pointer to member lets one loop wire every row to a different YinSi method.
    void (YinSi::*tap)();
  };
  const Entry entries[] = {
      {"PrivacyPolicy", menu_art::Icon::Shield, gx::text("menu.service.PrivacyPolicy"), &YinSi::Hide},
      {"ContactService", menu_art::Icon::Chat, gx::text("menu.service.ContactService"), &YinSi::KeFu},
      {"ServiceMoreGames", menu_art::Icon::Grid, gx::text("menu.service.ServiceMoreGames"), &YinSi::More},
      {"ServiceQuit", menu_art::Icon::Power, gx::text("menu.service.ServiceQuit"), &YinSi::Quit},
  };
  // Rows 100 high at a pitch of 120 leave gaps of 20: centres at 195, 75, -45 and -165. The last
  // ends at -215, clear of the close button, whose top is at -270.
  float y = 195.f;
  for (const Entry& e : entries) {
    gx::Object& row = menu_ui::plate(world, e.name, panel, {0.f, y}, {720.f, 100.f}, {1.f, 1.f, 1.f, 0.07f}, 28.f);
    // The method pointer is copied into the lambda because the entries array is gone once this
    // function returns, long before a tap.
    row.add<gx::Button>().onClick.push_back([service, tap = e.tap] {
      if (service) (service.get()->*tap)();
    });
    menu_ui::symbol(world, row, {-300.f, 0.f}, 54.f, e.icon, menu_ui::kAccent);
    menu_ui::text(world, "Label", row, {40.f, 0.f}, {560.f, 60.f}, e.words, 42.f, glm::vec4(1.f),
                  gx::Text::Align::MiddleLeft);
    y -= 120.f;
  }
  // A direct child of the panel, which is what it closes.
  gx::Button& close = menu_ui::textButton(world, "CloseService", panel, {0.f, -315.f}, {300.f, 90.f}, gx::text("menu.service.CloseService"),
                                          {0.36f, 0.39f, 0.46f, 1.f}, [] {});
  // Drops the do-nothing handler textButton required. It comes before CloseButton is added, so a
  // handler that component registers on being added would not be wiped.
  close.onClick.clear();
  close.object().add<CloseButton>();
  panel.setActive(false);
  return panel;
}
