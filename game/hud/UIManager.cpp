/*
 * Runs the heads-up display: game systems push values into its labels, bars and buttons through
 * the interfaces plugged in by onCreate, and button presses go out to the game manager, inventory,
 * bank and map view. onFrame refreshes the minimap, turns keys into the same button methods and
 * ages the stunt name. Widgets and managers are looked up or tested before use, so a missing one
 * is skipped. Player actions also finish tutorial steps when the mission index matches.
 */
#include "game/hud/UIManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/StuntDetector.h"
#include "game/director/GameManager.h"
#include "game/world/MainCamera.h"
#include "game/economy/Bank.h"
#include "game/economy/GunId.h"
#include "game/economy/Inventory.h"
#include "game/host/AndroidTool.h"
#include "game/hud/GameClock.h"
#include "game/hud/MapView.h"
#include "game/player/Grabber.h"
#include "game/player/PlayerController.h"
#include "game/startup/MyPlayerPrefs.h"
#include "game/vehicles/BasicCameraInput.h"
#include "game/vehicles/MobileInputGet.h"
#include "game/startup/ProgressManager.h"
#include "game/weapons/Shooter.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"
#include "game/hud/Mission.h"
#include "engine/core/TextTable.h"

namespace {

// Takes h, s and v from 0 to 1. hp picks one of six hue sectors, c is the gap between the
// strongest and weakest channel, x the middle channel and m the amount added to all three. For h
// 0.75, s 0.5, v 1: hp is 4.5, c 0.5, x 0.25 and m 0.5, which gives (0.75, 0.5, 1). An h of 1
// lands in the last sector and gives the same red as 0.
glm::vec4 hsvToRgb(float h, float s, float v) {
  const float c = v * s, hp = h * 6.f, x = c * (1.f - std::abs(std::fmod(hp, 2.f) - 1.f)), m = v - c;
  glm::vec3 rgb = hp < 1 ? glm::vec3(c, x, 0) : hp < 2 ? glm::vec3(x, c, 0) : hp < 3 ? glm::vec3(0, c, x)
                : hp < 4 ? glm::vec3(0, x, c) : hp < 5 ? glm::vec3(x, 0, c) : glm::vec3(c, 0, x);
  return glm::vec4(rgb + m, 1.f);
}

}  // namespace

// Gives methods the text names they are started by. The timers in this class pass "disappear" and
// "UpdateFPS" as strings, so a rename here has to be made there too.
void UIManager::defineOperations(gx::Operations<UIManager>& ops) {
  ops.add("disappear", &UIManager::disappear);
  ops.add("ResetRewardText", &UIManager::ResetRewardText);
  ops.add("UpdateFPS", &UIManager::UpdateFPS);
  ops.add("EnterExitCar", &UIManager::EnterExitCar);
  ops.add("CollectMoney", &UIManager::CollectMoney);
  ops.add("OpenDoor", &UIManager::OpenDoor);
  ops.add("Aim", &UIManager::Aim);
  ops.add("PauseGame", &UIManager::PauseGame);
  ops.add("PauseGameNoAD", &UIManager::PauseGameNoAD);
  ops.add("ResumeGame", &UIManager::ResumeGame);
  ops.add("GoToMenu", &UIManager::GoToMenu);
  ops.add("WatchVideoGetGift", &UIManager::WatchVideoGetGift);
  ops.add("WatchVideoGetGiftCallBack", &UIManager::WatchVideoGetGiftCallBack);
  ops.add("closeGiftPanel", &UIManager::closeGiftPanel);
  ops.add("changeView", &UIManager::changeView);
  ops.add("changeViewCallBack", &UIManager::changeViewCallBack);
  ops.add("ChangeCamAngleCallBack", &UIManager::ChangeCamAngleCallBack);
  ops.add("btn", &UIManager::btn);
  ops.add("SaveGame", &UIManager::SaveGame);
}

void UIManager::onCreate() {
  // onDestroy takes back each of these, so an interface plugged here needs its unplug there.
  Instance = *this;
  DirectorHud::Instance.plug(*this);
  PlayerHud::Instance.plug(*this);
  SlowMoDisplay::Instance.plug(*this);
  MoneyDisplay::Instance.plug(*this);
  BackViewButton::Instance.plug(*this);
  // While grabber is empty, collecting money, buying a weapon, grabbing and opening a door do
  // nothing.
  if (gx::Object* cam = MainCamera::object(object().world())) grabber = cam->get<Grabber>();
  anim = object().get<gx::Animator>();
  // Every entry into a game scene locks the video-unlocked shop weapons again.
  for (int slot : {1, 2, 4, 5, 7, 8}) runtime().prefs().setInt(fmt::format("WeaponUnlock{}", slot), 0);
}

void UIManager::onDestroy() {
  // Cleared only while it still points here, so a newer HUD that has already taken Instance keeps
  // it.
  if (Instance == this) Instance.reset();
  DirectorHud::Instance.unplug(this);
  PlayerHud::Instance.unplug(this);
  SlowMoDisplay::Instance.unplug(this);
  MoneyDisplay::Instance.unplug(this);
  BackViewButton::Instance.unplug(this);
}

void UIManager::onStart() {
  gx::Prefs& prefs = runtime().prefs();
  if (prefs.getInt("NewPlayerGift", 0) == 2) show(GiftBtnObj, false);
  if (mapZSlider) mapZSlider->onValueChanged.push_back([this](float) { OnMapZoomed(); });
  if (const ProgressManager* progress = gx::need<ProgressManager>(); progress && progress->ShowFps) {
    invokeRepeating("UpdateFPS", 1.f / fpsUpdateFrequency, 1.f / fpsUpdateFrequency);
    if (fps) fps->object().setActive(true);
  }
  UpdateMoneyText();
  const int starts = prefs.getInt(MyPlayerPrefs::SessionCount, 0);
  // The old count is read before it is raised, so the tutorial opens only on a start that finds
  // zero.
  prefs.setInt(MyPlayerPrefs::SessionCount, starts + 1);
  if (starts == 0) show(Tutorial, true);
  if (prefs.getInt("changeView1", 0) == 1) show(LockChangeViewObj1, false);
  if (prefs.getInt("changeView2", 0) == 1) show(LockChangeViewObj2, false);
}

void UIManager::onFrame() {
  if (runtime().input().keyPressedThisFrame(gx::Key::Q)) {
    // A tester's shortcut: straight into the balance, no label refresh, no save.
    if (Bank* bank = gx::need<Bank>())
      bank->MyMoney = static_cast<int32_t>(static_cast<uint32_t>(bank->MyMoney) + kQuickMoney);
  }
  UpdateMiniMap();
  ++frames;
  handleKeys();
  updateStuntName();
}

// F, Escape and C share one chain, so at most one of them acts in a frame. F stands for the first
// button on screen in the order written: with a car and money both on offer, it enters the car and
// leaves the money.
void UIManager::handleKeys() {
  const gx::Input& in = runtime().input();
  if (in.keyPressedThisFrame(gx::Key::F)) {
    if (shown(driveButton)) {
      EnterExitCar();
    } else if (shown(moneyButton)) {
      CollectMoney();
    } else if (shown(weaponBuyButton)) {
      BuyWeapon();
    } else if (shown(ammoButton)) {
      BuyAmmo();
    } else if (shown(grabBtn)) {
      GrabStuff();
    }
  } else if (in.keyPressedThisFrame(gx::Key::Escape)) {
    // The screen on top closes first; on the game-over screen the key does nothing, since
    // only its own buttons lead on from a dead game.
    if (shown(Map)) {
      // CloseMap is called directly because OpenMap would also finish tutorial step 1.
      CloseMap(false);
    } else if (shown(Tutorial)) {
      ShowTutorial(false);
    } else if (shown(shopPanel)) {
      OpenGunShop(false);
    } else if (shown(GiftPanel)) {
      closeGiftPanel();
    } else if (!shown(GameOverUIObj)) {
      PauseGame();
    }
  } else if (in.keyPressedThisFrame(gx::Key::C)) {
    ChangeCamAngle();
  }
}

void UIManager::updateStuntName() {
  // The countdown stands still without a detector; ClearStunts empties the label itself when it
  // drops one.
  if (!stunter) return;
  const std::string& stunt = stunter->stuntText();
  if (stunt.empty()) {
    // While the detector reports a stunt the timer is held at two seconds, and it runs down only
    // once the text is empty, so a name stays readable after the stunt ends.
    stuntEndTime = std::max(0.f, stuntEndTime - runtime().time().deltaTime());
  } else {
    stuntEndTime = kStuntNameSeconds;
  }
  if (!stuntTxt) return;
  // An exact comparison works because the clamp above stops at precisely zero.
  if (stuntEndTime == 0.f) {
    stuntTxt->text.clear();
  } else if (!stunt.empty()) {
    stuntTxt->text = stunt;
  }
}

void UIManager::UpdateMoneyText() {
  if (!moneyText) return;
  if (const Bank* bank = gx::need<Bank>()) moneyText->text = fmt::format("{}$", bank->MyMoney);
}

void UIManager::UpdateWantedText(int level) {
  if (wantedText) wantedText->text = fmt::format("{}/5", level);
}

void UIManager::UpdateBulletCounterText(const std::string& text) {
  if (bulletCountText) bulletCountText->text = text;
}

void UIManager::UpdateHealthBar(int health, int hurt) {
  // A dead player's negative health shows as an empty bar.
  if (healthBarImg) healthBarImg->fillAmount = std::clamp(static_cast<float>(health) / 100.f, 0.f, 1.f);
  // Healing or a plain refresh passes no hurt and moves the bar without the animation.
  if (hurt > 0 && anim) anim->setTrigger("Hurt");
}

void UIManager::UpdateSlowMoTimer(float charge) {
  if (slowMoSlider) slowMoSlider->fillAmount = charge / kSlowMoCharge;
}

bool UIManager::HoldsTime() const { return GameClock::heldByScreen(*this); }

void UIManager::HighlightSlowMo(bool on) {
  if (SlowMoBTN) SlowMoBTN->color = on ? glm::vec4(1.f, 0.92f, 0.016f, 1.f) : glm::vec4(1.f);
  show(slowMoTxt, on);
}

void UIManager::ShowMessage() {
  AndroidTool::single().Ad2Func();
  if (anim) anim->setTrigger("ShowMsg");
}

void UIManager::ShowOtherMessage(const std::string& text) {
  gx::Log::info(text);
  gx::Random& r = runtime().random();
  // Hues from 0.5 to 1 run from cyan through blue and magenta to red, so green and yellow don't
  // come up. The three numbers are drawn even without a label, which keeps the random sequence the
  // same either way.
  const float h = r.range(0.5f, 1.f), s = r.range(0.5f, 1.f), v = r.range(0.5f, 1.f);
  if (actionText) {
    actionText->color = hsvToRgb(h, s, v);
    actionText->text = text;
  }
  if (anim) anim->setTrigger("AT");
}

// A headshot has its own fixed line and finishes tutorial step 7; other kills of the moment draw a
// random line from actionMsgs.
void UIManager::ShowActionMessage(bool headshot) {
  if (headshot) {
    if (tutorialStepIs(7)) finishTutorialStep();
    ShowOtherMessage(gx::text("hud.Headshot"));
    return;
  }
  // An empty list has no valid index to draw. The draw below also counts on the integer range
  // leaving out its upper end.
  if (actionMsgs.empty()) return;
  ShowOtherMessage(actionMsgs[static_cast<size_t>(runtime().random().range(0, static_cast<int>(actionMsgs.size())))]);
}

void UIManager::Flash() {
  if (anim) anim->setTrigger("Flash");
}

void UIManager::ResetRewardText() {
  if (moneyAddedText) moneyAddedText->text.clear();
}

void UIManager::displayTips() {
  show(tips, true);
  invoke("disappear", kTipsSeconds);
}

void UIManager::disappear() { show(tips, false); }

void UIManager::DigitalButtonSound() {
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->DigiButton);
}

void UIManager::SaveGame() {
  if (auto* inventory = gx::need<Inventory>()) inventory->SaveGameAll();
  ShowMessage();
}

void UIManager::GameOver() {
  if (anim) anim->setTrigger("GameOver");
  if (gameOverTxt && !gameOverMsgs.empty())
    gameOverTxt->text = gameOverMsgs[static_cast<size_t>(runtime().random().range(0, static_cast<int>(gameOverMsgs.size())))];
  runtime().time().setTimeScale(0.f);
  // handleKeys reads this object's visibility to tell that the game is over.
  show(GameOverUIObj, true);
}

// Frames since the last run times runs per second gives the rate: 30 frames in half a second at
// frequency 2 reads 60. The timer's interval is fixed in onStart, so changing the frequency later
// would skew the number.
void UIManager::UpdateFPS() {
  if (fps) fps->text = fmt::format("{}", static_cast<int>(static_cast<float>(frames) * fpsUpdateFrequency));
  frames = 0;
}

void UIManager::EnterExitCar() {
  if (auto* gm = gx::need<GameManager>()) gm->EnterOrExitCar();
  // The press finishes step 0; whether a car was really entered is not looked at.
  if (tutorialStepIs(0)) finishTutorialStep();
}

void UIManager::CollectMoney() {
  gx::Object* inView = grabber ? grabber->inView.get() : nullptr;
  // The button may outlast what it was shown for, so the object in view is tested again at the
  // press.
  if (!inView || inView->tag() != "Money") return;
  if (tutorialStepIs(6)) finishTutorialStep();
  if (auto* bank = gx::need<Bank>()) bank->CollectPickup();
  UpdateMoneyText();
  // Destroyed last, since inView is a plain pointer to it; once gone, it can't be collected twice.
  object().world().destroy(*inView);
}

void UIManager::BuyWeapon() {
  gx::Object* inView = grabber ? grabber->inView.get() : nullptr;
  GunId* tag = inView ? inView->get<GunId>() : nullptr;
  // A gun already bought is turned away here, so the inventory is not asked to sell it again.
  if (!tag || tag->bought) return;
  if (auto* inventory = gx::need<Inventory>()) inventory->BuyGun(*tag);
}

void UIManager::BuyAmmo() {
  if (auto* inventory = gx::need<Inventory>()) inventory->BuyAmmo();
}

void UIManager::BuyProperty() {
  if (auto* inventory = gx::need<Inventory>()) inventory->BuyProperty();
}

void UIManager::GrabStuff() {
  // One button both takes hold and lets go, by what the hand holds now.
  GameManager* gm = gx::need<GameManager>();
  PlayerController* player = gm ? gm->player.get() : nullptr;
  if (!player || !grabber) return;
  if (grabber->IsGrabbing) {
    player->Drop();
  } else {
    player->Grab();
  }
}

void UIManager::OpenDoor() {
  gx::Object* inView = grabber ? grabber->inView.get() : nullptr;
  if (!inView) return;
  if (auto* fx = gx::need<FxManager>()) fx->OpenDoor(*inView);
}

void UIManager::Aim() {
  if (auto* gm = gx::need<GameManager>(); gm && gm->player) gm->player->TapAim();
}

void UIManager::HoldAim(bool held) {
  if (auto* gm = gx::need<GameManager>(); gm && gm->player) gm->player->HoldAim(held);
}

void UIManager::ChangeWeapon(bool next) {
  AndroidTool::single().Ad2Func();
  if (auto* gm = gx::need<GameManager>())
    if (Shooter* shooter = Shooter::of(gm->player.get())) shooter->SwitchWeapon(next);
  if (tutorialStepIs(3)) finishTutorialStep();
}

void UIManager::LookBack(bool held) {
  if (auto* gm = gx::need<GameManager>()) gm->Lookback(held);
}

void UIManager::MakeCarJump() {
  GameManager* gm = gx::need<GameManager>();
  // InTheCar is tested as well as carToDrive, so a press on foot doesn't make a car jump.
  if (gm && gm->InTheCar && gm->carToDrive) gm->carToDrive->Jump();
}

void UIManager::ChangeCamAngle() {
  if (auto* gm = gx::need<GameManager>(); gm && gm->carCamInput) gm->carCamInput->ChangeCameraAngle();
}

// Looked up on each call and null when the HUD object has no map view; the map methods then do
// nothing, except CloseMap, which switches the Map object itself.
MapView* UIManager::mapView() const { return object().get<MapView>(); }

void UIManager::OpenMap(bool open) {
  // Step 1 finishes whichever way the map is being switched.
  if (tutorialStepIs(1)) finishTutorialStep();
  CloseMap(open);
}

// Works both ways: true opens the map and stops the clock, false closes it and asks the clock to
// resume.
void UIManager::CloseMap(bool show) {
  if (MapView* v = mapView()) {
    v->open(show);
  } else {
    // The parameter hides the method of the same name, so the call has to be qualified.
    UIManager::show(Map, show);
  }
  if (show) {
    GameClock::stop(runtime());
  } else {
    // Under the map the game may stand paused or over: it stays so.
    GameClock::resume(runtime(), *this);
  }
}

void UIManager::LocatePlayerOnMap() {
  if (MapView* v = mapView()) v->locatePlayer();
}

void UIManager::OnMapZoomed() {
  if (MapView* v = mapView()) v->zoomFromSlider();
}

void UIManager::UpdateMiniMap() {
  if (MapView* v = mapView()) v->updateMiniMap();
}

void UIManager::PlaceMarkerOnWorld(glm::vec2 screen) {
  if (MapView* v = mapView()) v->placeMarkerAt(screen);
}

// An element counts as shown only if its parents are active too, so keys don't act for a button
// inside a hidden panel. For the same reason this can stay false after show(e, true), which sets
// the element's own flag alone.
bool UIManager::shown(const Element& e) { return e && e->activeInHierarchy(); }

void UIManager::show(const Element& e, bool on) {
  if (e) e->setActive(on);
}

// The Mission member hides the class of that name, hence ::Mission. Without a mission the answer
// is false for every step, and the callers skip their tutorial work.
bool UIManager::tutorialStepIs(int step) const {
  const ::Mission* m = Mission ? Mission->get<::Mission>() : nullptr;
  return m && m->MissionIndex == step;
}

// Finishes whatever step is current, so callers ask tutorialStepIs first; otherwise an unrelated
// action would move the tutorial on.
void UIManager::finishTutorialStep() {
  if (::Mission* m = Mission ? Mission->get<::Mission>() : nullptr) m->MissionFinish();
}

