/*
 * Creates the HUD's object tree in code and hands the pieces to the UIManager on its canvas. The
 * build runs in a fixed order: controls first, then counters, then panels, because later steps use
 * fields that earlier ones filled. Small helpers (a stretched rectangle, a label, an image, a
 * button) make nearly all of the parts, and the HUD's other builders share them. Button handlers
 * either call back into the UIManager by reference or look up the game's managers at the moment of
 * the press.
 */
#include "game/hud/HudBuilder.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/JumpButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/UiImage.h"
#include "engine/core/TextTable.h"
#include "game/director/GameManager.h"
#include "game/world/MainCamera.h"
#include "game/host/TimerADCon.h"
#include "game/host/shopAniControl.h"
#include "game/hud/DrivingHud.h"
#include "game/hud/HoldButton.h"
#include "game/hud/HudEffects.h"
#include "game/hud/MapBuilder.h"
#include "game/hud/ScreenBuilder.h"
#include "game/hud/Subtitles.h"
#include "game/hud/MissionHud.h"
#include "game/hud/TouchLayoutUser.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchControls.h"
#include "game/world/FxManager.h"

namespace {

// Colours are red, green, blue and opacity, each from 0 to 1; the panel's 0.45 lets the game show
// through.
constexpr glm::vec4 kPanel{0.f, 0.f, 0.f, 0.45f};
constexpr glm::vec4 kButton{0.15f, 0.18f, 0.22f, 0.7f};
constexpr glm::vec4 kFire{0.75f, 0.16f, 0.12f, 0.8f};
constexpr glm::vec4 kGo{0.12f, 0.55f, 0.25f, 0.85f};
constexpr glm::vec4 kGold{1.f, 0.85f, 0.2f, 1.f};
// Anchors are fractions of the parent, with (0, 0) at the bottom left. An offset from a right or
// top anchor is therefore negative to come inward: the fire button's -260 lies 260 units in from
// the right edge.
constexpr glm::vec2 kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f}, kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f},
    kTop{0.5f, 1.f}, kCentre{0.5f, 0.5f}, kRight{1.f, 0.5f};

// Looked up at each press instead of being kept from build time, so a handler works with whichever
// player the manager holds then. Null when there is no manager or it has no player; callers test
// for that.
PlayerController* player() {
  GameManager* gm = gx::need<GameManager>();
  return gm ? gm->player.get() : nullptr;
}

// A controller with parameters and no animation states: it only carries signals. HudEffects polls
// "Flash", "AT", "Hurt" and "ShowMsg" by these exact names and does the drawing itself, so a name
// changed here must change there too.
std::shared_ptr<const gx::AnimatorController> hudController() {
  gx::AnimatorControllerData data;
  data.name = "HUD";
  for (const char* t : {"Flash", "AT", "Hurt", "ShowMsg", "GameOver"})
    data.parameters.push_back({t, gx::ParameterType::Trigger});
  for (const char* b : {"Pause", "ShowMob"}) data.parameters.push_back({b, gx::ParameterType::Bool});
  return gx::AnimatorController::parametersOnly(std::move(data));
}

}  // namespace

// The text goes on the object passed in, not on a child. The reference returned lets callers store
// the text or stop it from taking touches.
gx::Text& HudBuilder::label(gx::Object& o, const std::string& text, float size, glm::vec4 color,
                           gx::Text::Align align) {
  auto& t = o.add<gx::Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.align = align;
  return t;
}

gx::UiImage& HudBuilder::image(gx::Object& o, glm::vec4 color) {
  auto& i = o.add<gx::UiImage>();
  i.color = color;
  return i;
}

// The lock is a child of the control, centred on it, so it moves, scales and hides with it. Its
// size is the control's sizeDelta, which equals the real size only for a control anchored to a
// point, as button() makes them; a stretched one would give a wrong size. The control must already
// have a RectTransform.
gx::Object& HudBuilder::lockOver(gx::World& world, const std::string& name, gx::Object& control,
                                  std::function<void()> onClick) {
  gx::Object& lock = button(world, name, control, kCentre, {0.f, 0.f}, control.get<gx::RectTransform>()->sizeDelta,
                            gx::text("hud.jiasuLock"), {0.05f, 0.05f, 0.08f, 0.92f}, std::move(onClick));
  // button() would size this text by the lock's shorter side, 120 * 0.32 = 38.4 for a 120-unit
  // control; the lock's wording gets a smaller fixed size.
  lock.findChild("Label")->get<gx::Text>()->fontSize = 26.f;
  return lock;
}

// Fills its parent whatever the parent's size, so it serves for groups, overlays and the labels
// inside buttons.
gx::Object& HudBuilder::full(gx::World& world, const std::string& name, gx::Object& parent) {
  gx::Object& o = world.create(name, &parent);
  o.add<gx::RectTransform>().stretch();
  return o;
}

// The face and the handler sit on the object itself and the text on a child named "Label", a name
// that callers search for to change the font size, so it must stay. The font is 0.32 of the
// shorter side: a 230 by 230 button gets 73.6, a 220 by 96 one gets 30.72.
gx::Object& HudBuilder::button(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 anchor,
                               glm::vec2 offset, glm::vec2 size, const std::string& text, glm::vec4 color,
                               std::function<void()> onClick) {
  gx::Object& o = gx::anchoredRect(world, name, parent, anchor, offset, size);
  image(o, color);
  // An empty handler leaves gx::Button off altogether, so the caller can add a component of its
  // own to deal with the finger.
  if (onClick) o.add<gx::Button>().onClick.push_back(std::move(onClick));
  label(full(world, "Label", o), text, std::min(size.x, size.y) * 0.32f);
  return o;
}

UIManager& HudBuilder::build(gx::World& world, gx::Object* parent) {
  gx::Object& canvas = world.create("HUD", parent);
  canvas.add<gx::RectTransform>();
  canvas.add<gx::Canvas>().sortOrder = 10;
  canvas.add<gx::Animator>(hudController());
  // Made inactive so that every field is filled before the manager's creation step runs.
  canvas.setActive(false);
  // The handlers made below capture this reference, so the manager has to outlive the buttons that
  // call it.
  auto& ui = canvas.add<UIManager>();
  ui.Hud = full(world, "Hud", canvas);
  // The order matters: buildCounters dereferences ui.FPSControls, which buildControls sets, and
  // buildPanels hangs the mission display on ui.Hud.
  buildControls(world, ui, *ui.Hud);
  buildCounters(world, ui, *ui.Hud);
  buildPanels(world, ui, canvas);
  // Added after buildCounters because it takes over ui.actionText, which is made there. From then
  // on HudEffects decides when that line shows, so it starts hidden.
  auto& effects = canvas.add<HudEffects>();
  effects.anim = canvas.get<gx::Animator>();
  effects.actionLine = ui.actionText;
  ui.actionText->object().setActive(false);
  gx::Object& hurt = full(world, "HurtFlash", canvas);
  // Starts at zero opacity; HudEffects changes only the alpha, so the red given here is the colour
  // of the flash.
  effects.hurtOverlay = image(hurt, {0.9f, 0.f, 0.f, 0.f});
  // Flashes lie over the controls but never take their touches.
  effects.hurtOverlay->raycastTarget = false;
  hurt.setActive(false);
  gx::Object& flash = full(world, "ScreenFlash", canvas);
  effects.flashOverlay = image(flash, {1.f, 1.f, 1.f, 0.f});
  effects.flashOverlay->raycastTarget = false;
  flash.setActive(false);
  // Neither the notice nor its label takes touches, so a save during play can't block a control.
  // HudEffects shows it while its notice timer runs.
  gx::Object& saved = gx::anchoredRect(world, "SavedNotice", canvas, kTop, {0.f, -560.f}, {600.f, 90.f});
  image(saved, kPanel).raycastTarget = false;
  label(full(world, "Label", saved), gx::text("hud.SavedNotice"), 52.f, kGold).raycastTarget = false;
  saved.setActive(false);
  effects.savedNotice = saved;
  ui.actionMsgs = gx::textList("hud.actionMsgs");
  ui.gameOverMsgs = gx::textList("hud.gameOverMsgs");
  Subtitles::build(world, canvas);
  canvas.add<TouchLayoutUser>();
  canvas.setActive(true);
  return ui;
}

// The name serves as both the object's suffix and the text shown. Each call makes another icon
// filling the same small panel, so call it once for each weapon and keep no more than one icon
// active, or the names overprint.
gx::Object* HudBuilder::weaponIcon(gx::World& world, const std::string& name) {
  gx::Object* icons = world.find("WeaponIcons");
  if (!icons) return nullptr;
  gx::Object& icon = full(world, "WeaponIcon_" + name, *icons);
  label(icon, name, 30.f, kGold).raycastTarget = false;
  icon.setActive(false);
  return &icon;
}

// What hangs from `fps` appears and disappears with the on-foot group; what hangs from `hud` does
// not. HudControlMap reads the same split, so the parent chosen here also decides whether a player
// can move a control.
void HudBuilder::buildControls(gx::World& world, UIManager& ui, gx::Object& hud) {
  gx::Object& fps = full(world, "FPSControls", hud);
  ui.FPSControls = fps;
  // The look area takes no touches itself: looking reads every finger on this side.
  gx::Object& look = gx::anchoredRect(world, "LookArea", fps, kRight, {-640.f, 0.f}, {1280.f, 1080.f});
  (void)look;
  // Where the shot ray goes: the middle of the view. It must never take a finger from the
  // look area beneath it.
  gx::Object& crosshair = gx::anchoredRect(world, "Crosshair", fps, kCentre, {0.f, 0.f}, {44.f, 44.f});
  // One bar 44 wide and 4 high, one 4 wide and 44 high, both centred, make the cross.
  for (glm::vec2 bar : {glm::vec2(44.f, 4.f), glm::vec2(4.f, 44.f)}) {
    gx::Object& line = gx::anchoredRect(world, "CrosshairBar", crosshair, kCentre, {0.f, 0.f}, bar);
    image(line, {1.f, 1.f, 1.f, 0.85f}).raycastTarget = false;
  }
  gx::Object& stick = gx::anchoredRect(world, "Joystick", fps, kBottomLeft, {270.f, 270.f}, {320.f, 320.f});
  image(stick, {1.f, 1.f, 1.f, 0.18f});
  auto& joystick = stick.add<gx::Joystick>();
  gx::Object& handle = gx::anchoredRect(world, "Handle", stick, kCentre, {0.f, 0.f}, {140.f, 140.f});
  image(handle, {1.f, 1.f, 1.f, 0.5f});
  // The joystick needs the handle's rectangle, so the handle is made first and then assigned.
  joystick.handle = handle.get<gx::RectTransform>();
  joystick.movementRange = 110.f;

  // No click handler: fire and jump each get their own component in place of gx::Button.
  gx::Object& fire = button(world, "Firetouch", fps, kBottomRight, {-260.f, 220.f}, {230.f, 230.f}, gx::text("hud.Firetouch"), kFire, {});
  fire.add<TouchControls>();
  gx::Object& jump = button(world, "JumpButton", fps, kBottomRight, {-480.f, 130.f}, {170.f, 170.f}, gx::text("hud.JumpButton"), kButton, {});
  jump.add<gx::JumpButton>();
  gx::Object& aim = button(world, "AimButton", fps, kBottomRight, {-85.f, 400.f}, {120.f, 120.f},
                           gx::text("hud.AimButton"), kButton, [&ui] { ui.Aim(); });
  // Aim carries a click handler and a HoldButton on one object, so a single tap reaches both:
  // HoldAim(true) on touch, HoldAim(false) on lift, and Aim() for the click. Hiding the button
  // under a finger also sends HoldAim(false).
  aim.add<HoldButton>().onHold = [&ui](bool held) { ui.HoldAim(held); };

  // Top right under the minimap, where the tutorial points: the arrows step through the
  // weapons, the name of the one held shows between them.
  for (bool next : {false, true}) {
    // The arrows sit at -80 and -280, with the name panel midway at -180. All three are 100 wide,
    // so they meet edge to edge without overlapping. `next` is captured by value because the loop
    // variable is gone by the time of a press.
    gx::Object& arrow = button(world, next ? "WeaponNext" : "WeaponPrev", fps, kTopRight,
                               {next ? -80.f : -280.f, -390.f}, {100.f, 100.f},
                               gx::text(next ? "hud.WeaponNext" : "hud.WeaponPrev"), kButton,
                               [&ui, next] { ui.ChangeWeapon(next); });
    // The font draws these arrows small for their size.
    arrow.findChild("Label")->get<gx::Text>()->fontSize = 70.f;
  }
  // weaponIcon() finds this panel by its name and hangs the weapon names in it.
  image(gx::anchoredRect(world, "WeaponIcons", fps, kTopRight, {-180.f, -390.f}, {100.f, 100.f}), kPanel)
      .raycastTarget = false;

  // Context buttons appear above and left of the fire button when something in view can be
  // used, clear of the aim, slow-motion and weapon-change buttons.
  struct Context {
    // Pointers to members let one loop fill six different UIManager fields and bind six different
    // methods.
    UIManager::Element UIManager::*field;
    const char* name;
    float y;
    void (UIManager::*action)();
  };
  // Buttons with the same height here lie exactly on each other: money and weapon at 410, grab and
  // door at 300, ammo and garage at 520. HudControlMap joins each such pair into one movable
  // control, so changing one of a pair alone splits it. Rows are 110 apart for buttons 96 high,
  // which leaves a gap of 14.
  const Context contexts[] = {
      {&UIManager::moneyButton, "moneyButton", 410.f, &UIManager::CollectMoney},
      {&UIManager::weaponBuyButton, "weaponBuyButton", 410.f, &UIManager::BuyWeapon},
      {&UIManager::ammoButton, "ammoButton", 520.f, &UIManager::BuyAmmo},
      {&UIManager::grabBtn, "grabBtn", 300.f, &UIManager::GrabStuff},
      {&UIManager::doorBtn, "doorBtn", 300.f, &UIManager::OpenDoor},
      {&UIManager::garageBtn, "garageBtn", 520.f, &UIManager::BuyProperty},
  };
  for (const Context& c : contexts) {
    // Copied out of the table because the handler outlives this function, while `c` refers to a
    // local array.
    auto action = c.action;
    // The caption is looked up by the element's name, so "doorBtn" needs a text entry
    // "hud.doorBtn".
    gx::Object& b = button(world, c.name, fps, kBottomRight, {-500.f, c.y}, {220.f, 96.f}, gx::text(std::string("hud.") + c.name), kGo,
                           action ? std::function<void()>([&ui, action] { (ui.*action)(); }) : std::function<void()>());
    b.setActive(false);
    ui.*c.field = b;
  }

  // The effects manager is fetched at the press; with none in the scene the press does nothing.
  gx::Object& slowMo = button(world, "SlowMoBTN", fps, kBottomRight, {-80.f, 250.f}, {120.f, 120.f}, gx::text("hud.SlowMoBTN"), kButton,
                              [] { if (auto* fx = gx::need<FxManager>()) fx->SloMoButton(); });
  ui.SlowMoBTN = slowMo.get<gx::UiImage>();
  // Anchored to the middle of the button's bottom edge and as wide as the button, so the charge
  // bar travels with it when a player moves it.
  gx::Object& charge = gx::anchoredRect(world, "slowMoSlider", slowMo, {0.5f, 0.f}, {0.f, -14.f}, {120.f, 14.f});
  auto& chargeBar = image(charge, kGold);
  chargeBar.fill = gx::UiImage::Fill::Horizontal;
  ui.slowMoSlider = chargeBar;
  // Hangs from the HUD and not from the on-foot group, so hiding that group leaves the caption
  // showing.
  gx::Object& caption = gx::anchoredRect(world, "slowMoTxt", hud, kTop, {0.f, -240.f}, {500.f, 70.f});
  label(caption, gx::text("hud.slowMoTxt"), 56.f, kGold);
  caption.setActive(false);
  ui.slowMoTxt = caption;

  // Being outside both control groups, this button is a fixed obstacle for HudControlMap: no
  // control of either set may be placed over it, even while it is hidden.
  gx::Object& drive = button(world, "driveButton", hud, kBottomRight, {-760.f, 300.f}, {200.f, 110.f}, gx::text("hud.driveButton"), kGo,
                             [&ui] { ui.EnterExitCar(); });
  drive.setActive(false);
  ui.driveButton = drive;

  // Comes before the counters because buildCounters checks ui.CarControls to choose the stunt
  // button's parent.
  DrivingHud::build(world, ui, hud);
}

// Needs ui.FPSControls from buildControls, since the round counter belongs to the on-foot group.
void HudBuilder::buildCounters(gx::World& world, UIManager& ui, gx::Object& hud) {
  gx::Object& bar = gx::anchoredRect(world, "HealthBar", hud, kTopLeft, {270.f, -60.f}, {440.f, 40.f});
  image(bar, kPanel);
  gx::Object& fill = full(world, "healthBarImg", bar);
  auto& health = image(fill, {0.85f, 0.15f, 0.15f, 0.95f});
  // Only the coloured child is filled horizontally; the dark bar behind keeps its full width and
  // shows how much is missing.
  health.fill = gx::UiImage::Fill::Horizontal;
  ui.healthBarImg = health;
  label(full(world, "Label", bar), gx::text("hud.HealthBar"), 30.f);

  // Makes one line of text in its own rectangle directly under the HUD. It captures by reference
  // and is used only inside this function.
  auto line = [&](const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, const std::string& text,
                  float font, glm::vec4 color, gx::Text::Align align) -> gx::Text& {
    return label(gx::anchoredRect(world, name, hud, anchor, offset, size), text, font, color, align);
  };
  const auto left = gx::Text::Align::MiddleLeft, centre = gx::Text::Align::MiddleCenter;
  line("MoneyTitle", kTopLeft, {110.f, -120.f}, {180.f, 60.f}, gx::text("hud.MoneyTitle"), 40.f, glm::vec4(1.f), left);
  ui.moneyText = line("moneyText", kTopLeft, {330.f, -120.f}, {260.f, 60.f}, "0$", 46.f, kGold, left);
  line("WantedTitle", kTopLeft, {110.f, -180.f}, {180.f, 60.f}, gx::text("hud.WantedTitle"), 40.f, glm::vec4(1.f), left);
  ui.wantedText = line("wantedText", kTopLeft, {330.f, -180.f}, {260.f, 60.f}, "0/5", 46.f, {1.f, 0.4f, 0.3f, 1.f}, left);
  // Under the fire button, and only on foot: a car has no magazine to count.
  ui.bulletCountText = label(gx::anchoredRect(world, "bulletCountText", *ui.FPSControls, kBottomRight, {-260.f, 65.f},
                                              {240.f, 50.f}),
                             gx::text("weapons.kUnlimited"), 40.f, glm::vec4(1.f), centre);
  // The top-centre texts step downward: action line at 140, slow-motion caption at 240, stunt at
  // 320, money added at 390, score at 460, saved notice at 560. The steps are just enough for rows
  // 60 to 90 high, so a taller row needs those below it moved.
  ui.actionText = line("actionText", kTop, {0.f, -140.f}, {900.f, 80.f}, "", 60.f, glm::vec4(1.f), centre);
  ui.stuntTxt = line("stuntTxt", kTop, {0.f, -320.f}, {900.f, 70.f}, "", 54.f, kGold, centre);
  ui.moneyAddedText = line("moneyAddedText", kTop, {0.f, -390.f}, {600.f, 60.f}, "", 46.f, kGold, centre);
  ui.fps = line("fps", kTopLeft, {60.f, -240.f}, {100.f, 40.f}, "", 30.f, {0.6f, 1.f, 0.6f, 1.f}, left);
  ui.fps->object().setActive(false);

  // The text sits on the object itself, so the manager holds both: ScroeTextObj to show or hide,
  // stuntScoreText to write.
  gx::Object& score = gx::anchoredRect(world, "ScroeTextObj", hud, kTop, {0.f, -460.f}, {500.f, 70.f});
  ui.stuntScoreText = label(score, "", 46.f, kGold);
  score.setActive(false);
  ui.ScroeTextObj = score;

  gx::Object& tips = gx::anchoredRect(world, "tips", hud, kCentre, {0.f, 200.f}, {600.f, 90.f});
  image(tips, kPanel);
  label(full(world, "Label", tips), gx::text("hud.tips"), 50.f, kGold);
  tips.setActive(false);
  ui.tips = tips;

  // Top right: the minimap, then the phone and pause buttons beside it.
  MapBuilder::buildMiniMap(world, ui, hud);
  button(world, "PhoneButton", hud, kTopRight, {-410.f, -80.f}, {120.f, 120.f}, gx::text("hud.PhoneButton"), kButton, {});
  button(world, "PauseButton", hud, kTopRight, {-410.f, -220.f}, {120.f, 120.f}, gx::text("hud.PauseButton"), kButton,
         [&ui] { ui.PauseGame(); });
  // With no player in the scene the press is ignored.
  button(world, "HealthVideoButton", hud, kTopLeft, {560.f, -60.f}, {110.f, 60.f}, gx::text("hud.HealthVideoButton"), kGo,
         [] { if (auto* p = player()) p->VideoAddHp(); });
  button(world, "WantedVideoButton", hud, kTopLeft, {560.f, -180.f}, {110.f, 60.f}, gx::text("hud.WantedVideoButton"), kGo,
         [] { if (auto* gm = gx::need<GameManager>()) gm->VideoDownWanted(); });
  gx::Object& gift = button(world, "GiftBtnObj", hud, kTopLeft, {110.f, -300.f}, {160.f, 80.f}, gx::text("hud.GiftBtnObj"), kFire,
                            [&ui] { ui.ShowGiftPanel(); });
  ui.GiftBtnObj = gift;
  // The gift beats to be noticed, and the game scene keeps the host's five-minute timer.
  gift.add<shopAniControl>();
  hud.add<TimerADCon>();
  // Stunt mode belongs to the drive, so its button comes and goes with the driving controls;
  // its face is lit while the mode is on.
  gx::Object& stunt = button(world, "stuntImg", ui.CarControls ? *ui.CarControls : hud, kTopRight, {-560.f, -80.f},
                             {120.f, 120.f}, gx::text("hud.stuntImg"), glm::vec4(1.f), [&ui] { ui.ActivateStuntMode(); });
  ui.stuntImg = stunt.get<gx::UiImage>();
  // Single-pixel pictures serve as plain faces, since a flat colour is the same at any size. The
  // unlit one is put on first.
  ui.stuntOff = std::make_shared<gx::Image>(glm::ivec2(1), kButton);
  ui.stuntOn = std::make_shared<gx::Image>(glm::ivec2(1), kGold);
  ui.stuntImg->picture = ui.stuntOff;
  // The two view buttons come locked; a video takes each lock off for good.
  gx::Object& view = button(world, "changeViewBtn", hud, kTopRight, {-560.f, -220.f}, {120.f, 120.f},
                            gx::text("hud.changeViewBtn"), kButton, [&ui] { ui.changeView(); });
  // The number tells the manager which lock was pressed: 1 for the view button, 2 for the camera
  // angle button.
  ui.LockChangeViewObj1 = lockOver(world, "LockChangeViewObj1", view, [&ui] { ui.UnlockViewByVideo(1); });
  // This button isn't made here, so it is found by name; without it the second lock is left out
  // and its field stays unset.
  if (gx::Object* angle = world.findAny("camAngleBtn"))
    ui.LockChangeViewObj2 = lockOver(world, "LockChangeViewObj2", *angle, [&ui] { ui.UnlockViewByVideo(2); });
}

void HudBuilder::buildPanels(gx::World& world, UIManager& ui, gx::Object& canvas) {
  // Panels hang from the canvas beside the Hud group, not inside it, so they can show while that
  // group is hidden. Each starts hidden.
  auto panel = [&](const char* name, glm::vec4 color) -> gx::Object& {
    gx::Object& o = full(world, name, canvas);
    image(o, color);
    o.setActive(false);
    return o;
  };
  MapBuilder::buildMap(world, ui, canvas);

  gx::Object& selfie = panel("selfieUi", {0.f, 0.f, 0.f, 0.f});
  ui.selfieUi = selfie;
  gx::Object& camZoom = gx::anchoredRect(world, "camSLider", selfie, kRight, {-120.f, 0.f}, {400.f, 50.f});
  image(camZoom, kButton);
  ui.camSLider = camZoom.add<gx::Slider>();
  // A child of the canvas and not of the selfie panel, so it is shown and hidden on its own.
  ui.logo = gx::anchoredRect(world, "logo", canvas, kBottomRight, {-160.f, 60.f}, {260.f, 70.f});
  label(*ui.logo, gx::text("hud.logo"), 48.f, kGold);
  ui.logo->setActive(false);

  gx::Object& stuntHelp = panel("stuntHelp", {0.f, 0.f, 0.f, 0.7f});
  ui.stuntHelp = stuntHelp;
  label(gx::anchoredRect(world, "Title", stuntHelp, kCentre, {0.f, 260.f}, {1200.f, 120.f}),
        gx::text("hud.stuntHelpTitle"), 90.f, kGold);
  const std::vector<std::string> helpLines = gx::textList("hud.stuntHelpLines");
  // The text table decides how many lines there are. Rows go down by 80 from 140: 140, 60, -20,
  // -100, -180. A sixth at -260 would run into the close button at -300.
  for (size_t i = 0; i < helpLines.size(); ++i)
    label(gx::anchoredRect(world, "Line" + std::to_string(i), stuntHelp, kCentre,
                           {0.f, 140.f - 80.f * static_cast<float>(i)}, {1500.f, 70.f}),
          helpLines[i], 52.f);
  button(world, "stuntHelpClose", stuntHelp, kCentre, {0.f, -300.f}, {300.f, 120.f}, gx::text("hud.TutorialClose"), kGo,
         [&ui] { ui.HideStuntHelp(); });
  buildThirdView(world, ui);
  ScreenBuilder::build(world, ui, canvas);
  // After the screens: the game-over screen puts the mission bubble away.
  ui.Mission = MissionHud::build(world, ui, *ui.Hud);
}

// The camera is a child of the player, so it follows and turns with him without any code per
// frame. The player must exist when the HUD is built: otherwise no camera is made and
// ui.CameraThirdObj stays unset.
void HudBuilder::buildThirdView(gx::World& world, UIManager& ui) {
  // The third view: a small picture from behind and above the player, top centre between
  // the counters and the minimap, turning with him. It sees no further than the main view's nearest distances.
  PlayerController* p = player();
  if (!p) return;
  gx::Object& third = world.create("CameraThirdObj", &p->object());
  // Four units up and seven back, tilted down by 22 degrees: over 7 units the line of sight drops
  // about 2.8, so it passes roughly 1.2 above the player's origin.
  third.transform().setLocalPosition({0.f, 4.f, -7.f});
  third.transform().setLocalEulerAngles({22.f, 0.f, 0.f});
  auto& camera = third.add<gx::Camera>();
  camera.depth = 2.f;
  // Fractions of the screen: from 0.38 to 0.62 across, which is centred, and from 0.7 to 0.94 up.
  camera.viewport = {0.38f, 0.7f, 0.24f, 0.24f};
  camera.farClip = 150.f;
  if (gx::Object* main = MainCamera::object(world))
    if (const gx::Camera* view = main->get<gx::Camera>()) camera.layerCullDistances = view->layerCullDistances;
  third.setActive(false);
  ui.CameraThirdObj = third;
}
