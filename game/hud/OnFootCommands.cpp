/*
 * Registers console commands that move the player and press HUD controls, and state sections that
 * report the game as JSON. Presses go into the input as touches at an element's centre, so they
 * take the path of a finger on the screen. The button and hold commands share one ScriptFingers,
 * which gives a control name the same finger number each time; that is how a later up meets its
 * down. Commands fail with a message when something is missing, while the state sections give a
 * null value.
 */
#include "game/hud/OnFootCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>

#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/hud/HeldTouch.h"
#include "game/hud/MapCommands.h"
#include "game/hud/ScreenStates.h"
#include "game/hud/Subtitles.h"
#include "game/hud/UIManager.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
#include "game/world/FxManager.h"

namespace {

using gx::CommandResult;

// A held press longer than this is a typing slip; the bot and scripts hold for seconds.
constexpr float kLongestHold = 3600.f;

// Checks the count before reading, so a short or long argument list gives an empty result and the
// caller answers with its usage line.
std::optional<glm::vec3> point(const gx::Console::Args& a) {
  if (a.size() != 3) return std::nullopt;
  return gx::CommandArgs::point(a, 0);
}

// Null both without a GameManager and without a player in it, so callers need a single check.
PlayerController* player() {
  GameManager* gm = gx::need<GameManager>();
  return gm ? gm->player.get() : nullptr;
}

// Fingers of scripted presses, one per control, well away from the platform's own.
class ScriptFingers {
 public:
  int fingerFor(const std::string& name) {
    // The map never shrinks, so its size is the next free number: the first name gets 200, the
    // second 201, and the first name asked again still gets 200 because try_emplace leaves an
    // existing entry alone.
    auto [it, added] = fingers_.try_emplace(name, 200 + static_cast<int>(fingers_.size()));
    return it->second;
  }

 private:
  std::map<std::string, int> fingers_;
};

std::optional<glm::vec2> centreOf(gx::World& world, const std::string& name) {
  gx::Object* o = world.find(name);
  const gx::RectTransform* r = o ? o->get<gx::RectTransform>() : nullptr;
  if (!r) return std::nullopt;
  // The middle of the rect, not its origin, which may lie on an edge: corners {0, 0} and {160, 90}
  // give {80, 45} before the change to screen space.
  return r->localToScreen((r->rectMin() + r->rectMax()) * 0.5f);
}

nlohmann::json hudState(UIManager& ui, gx::World& world) {
  // A label that is not set reads as empty text, so its key is present either way.
  auto text = [](const UIManager::Label& l) { return l ? l->text : std::string(); };
  nlohmann::json j{{"wantedText", text(ui.wantedText)},
                   {"moneyText", text(ui.moneyText)},
                   {"bulletCountText", text(ui.bulletCountText)},
                   {"actionText", text(ui.actionText)},
                   {"stuntTxt", text(ui.stuntTxt)},
                   {"healthFill", ui.healthBarImg ? ui.healthBarImg->fillAmount : 0.f}};
  // Each element's shown state under its field name, next to the texts.
  const UIManager::Element UIManager::*elements[] = {
      &UIManager::GiftBtnObj, &UIManager::GiftPanel, &UIManager::CameraThirdObj, &UIManager::LockChangeViewObj1,
      &UIManager::LockChangeViewObj2, &UIManager::ScroeTextObj, &UIManager::GameOverUIObj, &UIManager::PauseMenuObj,
      &UIManager::moneyButton, &UIManager::weaponBuyButton, &UIManager::ammoButton, &UIManager::driveButton,
      &UIManager::nosButton, &UIManager::grabBtn, &UIManager::doorBtn, &UIManager::garageBtn, &UIManager::slowMoTxt,
      &UIManager::backViewCamBtn, &UIManager::carJumpBtn, &UIManager::driftBtn, &UIManager::FPSControls,
      &UIManager::CarControls, &UIManager::Tutorial, &UIManager::Map, &UIManager::selfieUi, &UIManager::logo,
      &UIManager::Hud, &UIManager::stuntHelp, &UIManager::tips};
  // The key is the object's own name, so renaming an object where it is built changes the state
  // scripts read. Fields that are not set are left out, not reported as false.
  for (auto field : elements)
    if (const auto& e = ui.*field) j[e->name()] = UIManager::shown(e);
  for (const char* name : {"Joystick", "LookArea", "Firetouch", "JumpButton", "MiniMapFrame", "miniMap", "PhoneButton", "PauseButton"})
    if (gx::Object* o = world.findAny(name)) j[name] = o->activeInHierarchy();
  return j;
}

}  // namespace

void OnFootCommands::registerAll(gx::Runtime& rt) {
  MapCommands::registerAll(rt);
  ScreenStates::registerAll(rt);
  gx::Console& c = rt.console();
  // Owned by this run's commands, so a second run hands out its own fingers.
  auto fingers = std::make_shared<ScriptFingers>();
  c.add("tp", "X Y Z: place the player there", [](const gx::Console::Args& a) {
    auto p = point(a);
    if (!p) return CommandResult::fail("usage: tp X Y Z");
    PlayerController* pc = player();
    if (!pc) return CommandResult::fail("no player in this scene");
    pc->transform().setPosition(*p);
    // Clears the time in the air gathered before the move, so it does not carry over to the new
    // place.
    pc->airTime = 0.f;
    return CommandResult::done();
  });
  c.add("face", "X Y Z: turn the view toward a point", [](const gx::Console::Args& a) {
    auto p = point(a);
    if (!p) return CommandResult::fail("usage: face X Y Z");
    PlayerController* pc = player();
    if (!pc || !pc->look) return CommandResult::fail("no player in this scene");
    if (!pc->look->TurnToward(*p)) return CommandResult::fail("that point is where the eyes are");
    return CommandResult::done();
  });
  c.add("button", "NAME down|up|click: press a HUD element or scene control", [&rt, fingers](const gx::Console::Args& a) {
    if (a.size() != 2 || (a[1] != "down" && a[1] != "up" && a[1] != "click"))
      return CommandResult::fail("usage: button NAME down|up|click");
    const int finger = fingers->fingerFor(a[0]);
    // An up is handled before the element is looked up, so a finger can be lifted from a control
    // that has since gone.
    if (a[1] == "up") {
      rt.input().touchUp(finger);
      return CommandResult::done();
    }
    auto at = centreOf(rt.world(), a[0]);
    if (!at) return CommandResult::fail(fmt::format("no shown element \"{}\"", a[0]));
    rt.input().touchDown(finger, *at);
    // A click is down and up within one command, with nothing run in between.
    if (a[1] == "click") rt.input().touchUp(finger);
    return CommandResult::done();
  });
  c.add("hold", "NAME SECONDS: keep a finger on a control that long", [&rt, fingers](const gx::Console::Args& a) {
    if (a.size() != 2) return CommandResult::fail("usage: hold NAME SECONDS");
    const float seconds = gx::CommandArgs::real(a[1], "SECONDS", 0.f, kLongestHold);
    auto at = centreOf(rt.world(), a[0]);
    if (!at) return CommandResult::fail(fmt::format("no shown element \"{}\"", a[0]));
    const int finger = fingers->fingerFor(a[0]);
    rt.input().touchDown(finger, *at);
    // The command returns at once; the finger and its release time are handed to an object of
    // their own.
    auto& hold = rt.world().create("HeldTouch:" + a[0]).add<HeldTouch>();
    hold.finger = finger;
    // Unscaled time, so slow motion does not stretch the hold: 3 seconds asked for at 50 are due
    // to end at 53.
    hold.releaseAt = rt.time().unscaledTime() + seconds;
    return CommandResult::done();
  });

  c.addState("player", [] {
    PlayerController* pc = player();
    if (!pc) return nlohmann::json();
    const glm::vec3 p = pc->transform().position();
    // GameManager needs no check here, since player() found the player through it.
    return nlohmann::json{{"health", pc->health},
                          {"alive", pc->IsAlive},
                          {"pos", {p.x, p.y, p.z}},
                          {"yaw", pc->look ? pc->look->yaw : 0.f},
                          {"pitch", pc->look ? pc->look->pitch : 0.f},
                          {"aiming", pc->IsAiming},
                          {"inCar", gx::need<GameManager>()->InTheCar}};
  });
  c.addState("wanted", [] {
    const GameManager* gm = gx::need<GameManager>();
    // A level of 0 and a missing GameManager stay apart: the first is a number, the second null.
    return gm ? nlohmann::json(gm->wantedLevel) : nlohmann::json();
  });
  c.addState("money", [] {
    const Bank* bank = gx::need<Bank>();
    return bank ? nlohmann::json(bank->MyMoney) : nlohmann::json();
  });
  c.addState("hud", [&rt] {
    UIManager* ui = gx::need<UIManager>();
    return ui ? hudState(*ui, rt.world()) : nlohmann::json();
  });
  c.addState("subtitles", [&rt] {
    const Subtitles* s = rt.world().findComponent<Subtitles>();
    return s ? nlohmann::json(s->lines()) : nlohmann::json();
  });
  c.addState("slowMo", [] {
    const FxManager* fx = gx::need<FxManager>();
    if (!fx) return nlohmann::json();
    return nlohmann::json{{"on", fx->IsSlowMo}, {"charge", fx->slowMoTimer}};
  });
}
