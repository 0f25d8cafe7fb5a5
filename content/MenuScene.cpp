/*
 * Builds the main menu as one Canvas object whose MenuUI and MoreSettings components carry its
 * behaviour. The helpers create the parts and store references to what must change later in
 * MenuUI's fields: backdrops, deer captions, character screen. Taps go the other way, through
 * lambdas that hold a gx::Ref to the component and test it first, so an empty reference turns the
 * tap into nothing. Siblings made later lie over earlier ones, so the order of the build calls
 * sets what covers what as well as the child indexes.
 */
#include "content/MenuScene.h"

#include "content/LoadingScreenArt.h"
#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/startup/MenuUI.h"
#include "game/startup/MoreSettings.h"

namespace {

using menu_art::Icon;

// Anchors are fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right.
// Offsets from kTopRight are therefore negative to stay on screen, and those from kBottomLeft
// positive.
constexpr glm::vec2 kLeft{0.f, 0.5f};
constexpr glm::vec2 kTopRight{1.f, 1.f};
constexpr glm::vec2 kBottomLeft{0.f, 0.f};

// Adds the backdrops to ui.backs in the order of the table: dusk, noon, night. All of them start
// inactive, so one has to be activated through that list before a sky shows.
void buildBacks(gx::World& world, gx::Object& menu, MenuUI& ui) {
  gx::Object& backs = ui::fullRect(world, "Backs", menu);
  const std::pair<const char*, menu_art::Sky> kinds[] = {
      {"BackDusk", menu_art::Sky::Dusk}, {"BackNoon", menu_art::Sky::Noon}, {"BackNight", menu_art::Sky::Night}};
  for (const auto& [name, sky] : kinds) {
    gx::Object& back = ui::fullRect(world, name, backs);
    ui::image(back, glm::vec4(1.f)).picture = menu_art::backdrop(sky);
    back.setActive(false);
    ui.backs.emplace_back(back);
  }
  // The left of the screen darkened under the title and the buttons.
  gx::Object& shade = world.create("Shade", &backs);
  // The anchors span the left 62% of the parent at full height, and the zero sizeDelta adds
  // nothing to that. On a canvas 1920 units wide the shade covers about 1190, and it follows other
  // widths by itself.
  auto& r = shade.add<gx::RectTransform>();
  r.anchorMin = {0.f, 0.f};
  r.anchorMax = {0.62f, 1.f};
  r.sizeDelta = glm::vec2(0.f);
  auto& image = ui::image(shade, glm::vec4(1.f));
  image.picture = menu_art::shade();
  image.raycastTarget = false;
}

// The title and both buttons share a left edge inside the 840-wide box: the title's is 0 - 420 =
// -420 and the buttons' is -120 - 300 = -420. Changing a width means moving its centre by half the
// change to keep them flush.
void buildHome(gx::World& world, gx::Object& menu, MenuUI& ui) {
  gx::Ref<MenuUI> m(ui);
  gx::Object& home = gx::anchoredRect(world, "Home", menu, kLeft, {560.f, 0.f}, {840.f, 760.f});
  menu_ui::text(world, "Title", home, {0.f, 250.f}, {840.f, 180.f}, gx::text("menu.Title"), 168.f, {1.f, 0.84f, 0.4f, 1.f},
                gx::Text::Align::MiddleLeft);
  menu_ui::text(world, "Tagline", home, {0.f, 140.f}, {840.f, 60.f}, gx::text("menu.Subtitle"), 50.f, {0.92f, 0.94f, 1.f, 0.92f},
                gx::Text::Align::MiddleLeft);

  gx::Button& play = menu_ui::textButton(world, "PlayButton", home, {-120.f, -20.f}, {600.f, 150.f}, gx::text("menu.PlayButton"),
                                         menu_ui::kAccent, [m] {
                                           if (m) m->OpenCharSelectionMenu();
                                         });
  // textButton gives the button a single child, its label, so front() is that label here. It moves
  // 40 to the right to leave room for the symbol added at -170.
  gx::Object& playLabel = *play.object().children().front();
  playLabel.transform().setLocalPosition({40.f, 0.f, 0.f});
  menu_ui::symbol(world, play.object(), {-170.f, 0.f}, 70.f, Icon::Play);

  gx::Object& deer = menu_ui::plate(world, "DeerButton", home, {-120.f, -200.f}, {600.f, 120.f}, menu_ui::kGreen, 60.f);
  deer.add<gx::Button>().onClick.push_back([m] {
    if (m) m->PlayDeer();
  });
  menu_ui::symbol(world, deer, {-200.f, 0.f}, 76.f, Icon::Deer);
  // The locked and unlocked captions fill the same plate and are both left active here. MenuUI
  // receives them, and the lock badge, at the end of this function, as the handles for switching
  // between the two looks.
  gx::Object& locked = ui::fullRect(world, "DeerLocked", deer);
  menu_ui::text(world, "Name", locked, {10.f, 16.f}, {300.f, 60.f}, gx::text("menu.DeerButton"), 48.f);
  menu_ui::text(world, "Hint", locked, {10.f, -30.f}, {300.f, 40.f}, gx::text("menu.DeerLocked"), 30.f, {0.85f, 1.f, 0.9f, 1.f});
  gx::Object& unlocked = ui::fullRect(world, "DeerUnlocked", deer);
  menu_ui::text(world, "Name", unlocked, {10.f, 0.f}, {300.f, 60.f}, gx::text("menu.DeerButton"), 52.f);
  gx::Object& badge = menu_ui::plate(world, "DeerLock", deer, {220.f, 0.f}, {84.f, 84.f}, {0.f, 0.f, 0.f, 0.22f}, 42.f);
  // The badge lies over the deer button, so its plate must not take touches or taps on that corner
  // would miss the button.
  badge.get<gx::UiImage>()->raycastTarget = false;
  menu_ui::symbol(world, badge, {0.f, 2.f}, 50.f, Icon::Lock);
  ui.lockText = locked;
  ui.UnlockText = unlocked;
  ui.vedioImg = badge;
}

// Returns the privacy button, which opens the service screen built after it.
gx::Button& buildTopBar(gx::World& world, gx::Object& menu, MenuUI& ui) {
  gx::Ref<MenuUI> m(ui);
  gx::Object& bar = ui::fullRect(world, "TopBar", menu);
  struct Entry {
    const char* name;
    Icon icon;
    std::string caption;
    std::function<void()> tap;
  };
  // An empty tap marks the entry whose button is returned. Exactly one entry may have it: with
  // none the pointer below stays null, and with two the later one wins.
  const Entry entries[] = {
      {"SettingsButton", Icon::Gear, gx::text("menu.SettingsButton"), [m] { if (m) m->ShowSettings(true); }},
      {"ServiceButton", Icon::Chat, gx::text("menu.ServiceButton"), [m] { if (m) m->Kefu(); }},
      {"MoreGamesButton", Icon::Grid, gx::text("menu.MoreGamesButton"), [m] { if (m) m->Moregame(); }},
      {"PrivacyButton", Icon::Shield, gx::text("menu.PrivacyButton"), nullptr},
      {"QuitButton", Icon::Power, gx::text("menu.QuitButton"), [m] { if (m) m->Exit(); }},
  };
  // Starts far enough left for the last button to end up 90 from the right edge. Five entries give
  // -90 - 150 * 4 = -690, then -540, -390, -240 and -90, so adding an entry extends the row to the
  // left.
  float x = -90.f - 150.f * static_cast<float>(std::size(entries) - 1);
  gx::Button* privacy = nullptr;
  for (const Entry& e : entries) {
    gx::Button& b = menu_ui::roundButton(world, e.name, bar, kTopRight, {x, -90.f}, e.icon, e.caption, e.tap);
    if (!e.tap) privacy = &b;
    x += 150.f;
  }
  return *privacy;
}

void buildSocial(gx::World& world, gx::Object& menu, MenuUI& ui) {
  gx::Ref<MenuUI> m(ui);
  gx::Object& row = gx::anchoredRect(world, "Social", menu, kBottomLeft, {300.f, 110.f}, {400.f, 160.f});
  menu_ui::text(world, "Follow", row, {-70.f, 62.f}, {260.f, 40.f}, gx::text("menu.Follow"), 30.f, menu_ui::kHint,
                gx::Text::Align::MiddleLeft);
  struct Entry {
    const char* name;
    Icon icon;
    glm::vec4 color;
    std::function<void()> tap;
  };
  const Entry entries[] = {
      {"TwitterButton", Icon::X, {0.06f, 0.06f, 0.08f, 0.92f}, [m] { if (m) m->OpenTwitter(); }},
      {"YouTubeButton", Icon::YouTube, {0.86f, 0.12f, 0.12f, 1.f}, [m] { if (m) m->OpenYT(); }},
      {"InstagramButton", Icon::Instagram, {0.76f, 0.2f, 0.55f, 1.f}, [m] { if (m) m->OpenInstagram(); }},
  };
  // Plates 88 wide at a pitch of 112 leave gaps of 24, with centres at -130, -18 and 94.
  float x = -130.f;
  for (const Entry& e : entries) {
    gx::Object& b = menu_ui::plate(world, e.name, row, {x, -10.f}, glm::vec2(88.f), e.color, 24.f);
    b.add<gx::Button>().onClick.push_back(e.tap);
    menu_ui::symbol(world, b, {0.f, 0.f}, 62.f, e.icon);
    x += 112.f;
  }
}

// Built hidden and handed to MenuUI through ui.CharacterScreen. As a later child than the home,
// settings and service parts, it covers them when it is activated.
void buildCharacterScreen(gx::World& world, gx::Object& menu, MenuUI& ui) {
  gx::Object& screen = ui::fullRect(world, "CharacterScreen", menu);
  ui::image(screen, {0.05f, 0.06f, 0.1f, 0.96f});
  gx::Object& portrait = ui::rect(world, "Portrait", screen, {0.f, 60.f}, {360.f, 540.f});
  ui::image(portrait, {1.f, 0.84f, 0.5f, 1.f}).picture = loading_art::portrait({1.f, 1.f, 1.f});
  menu_ui::text(world, "Starting", screen, {0.f, -300.f}, {900.f, 80.f}, gx::text("menu.CharacterScreen"), 56.f);
  screen.setActive(false);
  ui.CharacterScreen = screen;
}

}  // namespace

// Everything happens in one step because the parts share local references: ui, more and the
// privacy button would not outlive the lambda.
void buildMenuScene(gx::SceneBuild& build) {
  build.step([](gx::World& world) {
    gx::Object& menu = world.create("Menu");
    menu.add<gx::RectTransform>();
    menu.add<gx::Canvas>();
    MenuUI& ui = menu.add<MenuUI>();
    MoreSettings& more = menu.add<MoreSettings>();
    ui.twitterUrl = "https://twitter.com/gravloxgame";
    ui.ytUrl = "https://www.youtube.com/@gravloxgame";
    ui.instagramUrl = "https://www.instagram.com/gravloxgame";
    // The order of the children matters: the settings panel is the fifth.
    buildBacks(world, menu, ui);
    buildHome(world, menu, ui);
    gx::Button& privacy = buildTopBar(world, menu, ui);
    buildSocial(world, menu, ui);
    buildSettingsPanel(world, menu, ui, more);
    // The service panel cannot exist before the top bar without shifting the child order, so its
    // opener is attached afterwards.
    gx::Ref<gx::Object> service(buildServicePanel(world, menu));
    // assign, not push_back: roundButton has already stored the entry's empty function in onClick,
    // and calling an empty std::function throws. This replaces it with the real handler.
    privacy.onClick.assign({[service] {
      if (service) service->setActive(true);
    }});
    buildCharacterScreen(world, menu, ui);
    // Last, so it covers the settings it opens from.
    buildMoreSettingsPanel(world, menu, more);
  });
}
