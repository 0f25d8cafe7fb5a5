/*
 * Builds the tutorial, gift, pause and game-over screens under the canvas, with the shop in
 * between, and stores the objects in UIManager. Each screen built here is a backdrop that starts
 * switched off, with its texts and buttons under it. Button actions call UIManager or, on the
 * game-over screen, the player. The canvas needs its Animator before build runs, since the pause
 * and game-over components take it from there.
 */
#include "game/hud/ScreenBuilder.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/director/GameManager.h"
#include "game/hud/GameOverScreen.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/ShopScreen.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"

namespace {

constexpr glm::vec4 kCard{0.1f, 0.12f, 0.18f, 0.97f};
constexpr glm::vec4 kButton{0.22f, 0.26f, 0.32f, 1.f};
constexpr glm::vec4 kGo{0.12f, 0.55f, 0.25f, 1.f};
constexpr glm::vec4 kHome{0.7f, 0.2f, 0.15f, 1.f};
constexpr glm::vec4 kGold{1.f, 0.85f, 0.2f, 1.f};
constexpr glm::vec4 kHint{0.7f, 0.74f, 0.8f, 1.f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// A screen over the HUD: dark, taking every touch, hidden until asked for.
gx::Object& backdrop(gx::World& world, const char* name, gx::Object& canvas, glm::vec4 colour) {
  gx::Object& o = HudBuilder::full(world, name, canvas);
  HudBuilder::image(o, colour);
  o.setActive(false);
  return o;
}

gx::Object& card(gx::World& world, const char* name, gx::Object& parent, glm::vec2 size) {
  gx::Object& o = gx::anchoredRect(world, name, parent, kCentre, {0.f, 0.f}, size);
  HudBuilder::image(o, kCard).cornerRadius = 36.f;
  return o;
}

gx::Object& pill(gx::World& world, const char* name, gx::Object& parent, glm::vec2 at, glm::vec2 size,
                 const std::string& text, glm::vec4 colour, std::function<void()> onClick) {
  gx::Object& b = HudBuilder::button(world, name, parent, kCentre, at, size, text, colour, std::move(onClick));
  // Half the height rounds the ends fully: a button 100 high gets a radius of 50.
  b.get<gx::UiImage>()->cornerRadius = size.y * 0.5f;
  b.findChild("Label")->get<gx::Text>()->fontSize = 44.f;
  return b;
}

gx::Text& line(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 at, glm::vec2 size,
               const std::string& text, float font, glm::vec4 colour = glm::vec4(1.f)) {
  gx::Text& t = HudBuilder::label(gx::anchoredRect(world, name, parent, kCentre, at, size), text, font, colour);
  // Text takes no touches, so a press on it falls to what lies behind.
  t.raycastTarget = false;
  return t;
}

// Looked up at each press, not when the screen is built, so the buttons act on the player of that
// moment.
PlayerController* player() {
  GameManager* gm = gx::need<GameManager>();
  return gm ? gm->player.get() : nullptr;
}

}  // namespace

void ScreenBuilder::build(gx::World& world, UIManager& ui, gx::Object& canvas) {
  // A screen built later lies over those before it. The pause menu therefore covers the tutorial
  // and has to slide away, by PauseMenu::hideMenu, for the tutorial to be seen.
  buildTutorial(world, ui, canvas);
  buildGift(world, ui, canvas);
  ShopScreen::build(world, ui, canvas);
  buildPause(world, ui, canvas);
  // Last, so nothing else comes over it.
  buildGameOver(world, ui, canvas);
}

void ScreenBuilder::buildTutorial(gx::World& world, UIManager& ui, gx::Object& canvas) {
  gx::Object& tutorial = backdrop(world, "Tutorial", canvas, {0.f, 0.f, 0.f, 0.7f});
  ui.Tutorial = tutorial;
  gx::Object& c = card(world, "TutorialCard", tutorial, {1300.f, 700.f});
  line(world, "TutorialTitle", c, {0.f, 280.f}, {900.f, 90.f}, gx::text("hud.TutorialTitle"), 64.f, kGold);
  const std::vector<std::string> headings = gx::textList("hud.TutHeadings");
  const std::vector<std::string> pages = gx::textList("hud.TutPages");
  // The page list sets the count: with 4 pages and 3 headings the fourth page gets an empty
  // heading, and a heading without a page is not used.
  for (size_t i = 0; i < pages.size(); ++i) {
    gx::Object& page = gx::anchoredRect(world, "TutPage" + std::to_string(i), c, kCentre, {0.f, 40.f}, {1200.f, 380.f});
    line(world, "Heading", page, {0.f, 120.f}, {1100.f, 90.f}, i < headings.size() ? headings[i] : "", 60.f);
    line(world, "Body", page, {0.f, -60.f}, {1100.f, 240.f}, pages[i], 46.f, kHint);
    // Page 0 is the one on show at first; the pages share the same spot, so two switched on would
    // overlap.
    page.setActive(i == 0);
    ui.tutPages.push_back(page);
  }
  ui.tutPageNo = line(world, "TutPageNo", c, {0.f, -170.f}, {300.f, 60.f}, "", 40.f, kHint);
  // The buttons keep a reference to ui, so it has to outlive them.
  pill(world, "TutPrev", c, {-420.f, -270.f}, {260.f, 100.f}, gx::text("hud.TutPrev"), kButton,
       [&ui] { ui.NavTutorial(-1); });
  pill(world, "TutorialClose", c, {0.f, -270.f}, {260.f, 100.f}, gx::text("hud.TutorialClose"), kGo,
       [&ui] { ui.ShowTutorial(false); });
  pill(world, "TutNext", c, {420.f, -270.f}, {260.f, 100.f}, gx::text("hud.TutNext"), kButton,
       [&ui] { ui.NavTutorial(1); });
}

void ScreenBuilder::buildGift(gx::World& world, UIManager& ui, gx::Object& canvas) {
  gx::Object& gift = backdrop(world, "GiftPanel", canvas, {0.f, 0.f, 0.f, 0.7f});
  ui.GiftPanel = gift;
  gx::Object& c = card(world, "GiftCard", gift, {1000.f, 660.f});
  line(world, "GiftTitle", c, {0.f, 250.f}, {800.f, 100.f}, gx::text("hud.GiftTitle"), 76.f, kGold);
  const std::vector<std::string> lines = gx::textList("hud.GiftLines");
  // Lines go down in steps of 90: the first three stand at 120, 30 and -60, and the buttons at
  // -240 bound how many fit.
  for (size_t i = 0; i < lines.size(); ++i)
    line(world, "GiftLine" + std::to_string(i), c, {0.f, 120.f - 90.f * static_cast<float>(i)}, {900.f, 80.f},
         lines[i], 48.f);
  pill(world, "GiftTake", c, {-210.f, -240.f}, {360.f, 110.f}, gx::text("hud.GiftTake"), kGo,
       [&ui] { ui.WatchVideoGetGift(); });
  pill(world, "GiftClose", c, {210.f, -240.f}, {360.f, 110.f}, gx::text("hud.GiftClose"), kButton,
       [&ui] { ui.closeGiftPanel(); });
}

void ScreenBuilder::buildPause(gx::World& world, UIManager& ui, gx::Object& canvas) {
  gx::Object& pause = backdrop(world, "PauseMenuObj", canvas, {0.f, 0.f, 0.f, 0.6f});
  ui.PauseMenuObj = pause;
  gx::Object& c = card(world, "PauseCard", pause, {720.f, 640.f});
  line(world, "Title", c, {0.f, 220.f}, {600.f, 120.f}, gx::text("hud.PauseTitle"), 96.f, kGold);
  pill(world, "ResumeButton", c, {0.f, 60.f}, {460.f, 120.f}, gx::text("hud.ResumeButton"), kGo,
       [&ui] { ui.ResumeGame(); });
  pill(world, "TutorialButton", c, {0.f, -90.f}, {460.f, 120.f}, gx::text("hud.TutorialButton"), kButton,
       [&ui] { ui.ShowTutorial(true); });
  pill(world, "HomeButton", c, {0.f, -240.f}, {460.f, 120.f}, gx::text("hud.HomeButton"), kHome,
       [&ui] { ui.GoToMenu(); });
  // The menu's motion runs on the canvas, which stays on while the menu itself is hidden.
  auto& menu = canvas.add<PauseMenu>();
  // PauseMenu::onFrame reads the "Pause" flag from this Animator; without one it takes the menu as
  // not wanted and keeps it away.
  menu.anim = canvas.get<gx::Animator>();
  menu.panel = pause;
  menu.card = c;
  // On the backdrop, so the dimming fades together with the card, while the slide moves the card
  // alone.
  menu.fade = pause.add<gx::CanvasGroup>();
}

void ScreenBuilder::buildGameOver(gx::World& world, UIManager& ui, gx::Object& canvas) {
  gx::Object& over = backdrop(world, "GameOverUIObj", canvas, {0.3f, 0.f, 0.f, 0.65f});
  // PauseMenu::pause refuses while this object is shown, and MissionHud::build hangs an element on
  // it only if it is already set, so the screens have to be built before the mission HUD.
  ui.GameOverUIObj = over;
  ui.gameOverTxt = line(world, "gameOverTxt", over, {0.f, 200.f}, {1400.f, 150.f}, "", 120.f);
  line(world, "gameOverHint", over, {0.f, 60.f}, {1200.f, 70.f}, gx::text("hud.GameOverHint"), 44.f, kHint);
  pill(world, "ReviveButton", over, {-240.f, -120.f}, {400.f, 130.f}, gx::text("hud.ReviveButton"), kGo,
       [] { if (auto* p = player()) p->ReStartVedio(); });
  pill(world, "MenuButton", over, {240.f, -120.f}, {400.f, 130.f}, gx::text("hud.MenuButton"), kButton,
       [] { if (auto* p = player()) p->CutMoneyReStart(); });
  // Sits on the canvas, as PauseMenu does, so it stays on while the game-over object is off.
  auto& screen = canvas.add<GameOverScreen>();
  screen.anim = canvas.get<gx::Animator>();
  screen.fade = over.add<gx::CanvasGroup>();
  // UIManager and GameOverScreen share this one text object, so a change through either shows in
  // both.
  screen.line = ui.gameOverTxt;
}
