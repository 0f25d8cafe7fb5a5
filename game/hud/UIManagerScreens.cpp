// The HUD's screens: pause, the way home, the tutorial pages, the new-player gift, the
// view unlocks and the gun shop's unlock buttons.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/economy/GunId.h"
#include "game/economy/Inventory.h"
#include "game/host/AndroidTool.h"
#include "game/hud/GameClock.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/UIManager.h"
#include "game/startup/ProgressManager.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "game/world/AudioManager.h"

namespace {

// The gift's saved state: a missing entry reads as 0, and kGiftTaken is the one value that closes
// the gift for good.
constexpr const char* kGiftKey = "NewPlayerGift";
constexpr int kGiftTaken = 2;
constexpr int kGiftMoney = 500;
constexpr float kGiftCarDelay = 0.1f;

// Shop slots that the shop unlocks for an advert alone, without a video.
bool unlockedByAdvert(const std::string& id) { return id == "1" || id == "2" || id == "4" || id == "5"; }

}  // namespace

PauseMenu* UIManager::pauseMenu() const { return object().get<PauseMenu>(); }

bool UIManager::paused() const {
  const PauseMenu* menu = pauseMenu();
  return menu && menu->paused();
}

void UIManager::PauseGame() { togglePause(true); }

void UIManager::PauseGameNoAD() { togglePause(false); }

// PauseGame and PauseGameNoAD both land here, so pressing either while paused resumes. The advert
// is asked for only on the way into a pause, not on the way out or when the pause is refused.
void UIManager::togglePause(bool withAd) {
  PauseMenu* menu = pauseMenu();
  if (!menu) return;
  if (menu->paused()) {
    ResumeGame();
    return;
  }
  // Tested after the resume branch, so a game that is already paused can still be resumed with the
  // game-over screen up.
  if (UIManager::shown(GameOverUIObj)) {
    gx::Log::info("the game is over: it cannot be paused, only revived or left");
    return;
  }
  if (withAd) AndroidTool::single().Ad2Func();
  menu->pause(*this);
}

void UIManager::ResumeGame() {
  if (PauseMenu* menu = pauseMenu()) menu->resume(*this);
}

void UIManager::GoToMenu() {
  // Reset before the boot scene is looked for, so time runs again even when the early return below
  // keeps the player in this scene.
  runtime().time().setTimeScale(1.f);
  // Its own line says what is wrong, in any scene.
  ProgressManager* progress = gx::maybe<ProgressManager>();
  if (!progress) {
    gx::Log::warn("no boot scene to return to: the menu cannot be loaded");
    return;
  }
  progress->LoadMenuScene();
}

void UIManager::ShowTutorial(bool show) {
  UIManager::show(Tutorial, show);
  if (show) {
    // The pause menu makes way; the game stays paused under the tutorial.
    if (PauseMenu* menu = pauseMenu()) menu->hideMenu();
    AndroidTool::single().Ad2Func();
    showTutorialPage();
  } else if (paused()) {
    // Closing resumes only a paused game; a tutorial opened over a running game leaves the clock
    // alone.
    ResumeGame();
  }
}

// Turns by `step` pages and stops at both ends: with 3 pages, pgid 2 and step 1 stays at 2, and
// that page is hidden and shown again.
void UIManager::NavTutorial(int step) {
  if (tutPages.empty()) {
    gx::Log::warn("the tutorial has no pages to turn");
    return;
  }
  // The old page goes before pgid moves, otherwise its index is lost and two pages stay up. The
  // clamp guards the lookup in case pgid lies outside the list.
  UIManager::show(tutPages[static_cast<size_t>(std::clamp(pgid, 0, static_cast<int>(tutPages.size()) - 1))], false);
  pgid = std::clamp(pgid + step, 0, static_cast<int>(tutPages.size()) - 1);
  showTutorialPage();
}

void UIManager::showTutorialPage() {
  if (tutPages.empty()) {
    gx::Log::warn("the tutorial has no pages to show");
    return;
  }
  // ShowTutorial does not reset pgid, so the tutorial opens at whatever page it holds, pulled back
  // into range here.
  pgid = std::clamp(pgid, 0, static_cast<int>(tutPages.size()) - 1);
  UIManager::show(tutPages[static_cast<size_t>(pgid)], true);
  // Pages are counted from 1 for the player: pgid 0 of 3 pages gives 1 and 3.
  if (tutPageNo) tutPageNo->text = gx::formatText("hud.TutPageNo", pgid + 1, tutPages.size());
}

void UIManager::ShowGiftPanel() {
  UIManager::show(GiftPanel, true);
  UIManager::show(GiftBtnObj, false);
}

// The gift button comes back only while the gift is still to be had; after a grant, closing the
// panel leaves it hidden.
void UIManager::closeGiftPanel() {
  UIManager::show(GiftPanel, false);
  if (runtime().prefs().getInt(kGiftKey, 0) != kGiftTaken) UIManager::show(GiftBtnObj, true);
}

void UIManager::WatchVideoGetGift() { WatchVideoGetGiftCallBack(); }

void UIManager::WatchVideoGetGiftCallBack() {
  gx::Prefs& prefs = runtime().prefs();
  if (prefs.getInt(kGiftKey, 0) == kGiftTaken) {
    // Once per player: a second press, from this visit or any other, gives nothing.
    gx::Log::info("the new-player gift was taken already; nothing more is given");
    UIManager::show(GiftPanel, false);
    return;
  }
  // Marked as taken before anything is handed out, so a second call stops at the check above even
  // if a later step finds no Bank or GameManager.
  prefs.setInt(kGiftKey, kGiftTaken);
  if (auto* bank = gx::need<Bank>()) bank->CollectMoney(kGiftMoney);
  UpdateMoneyText();
  GameManager* gm = gx::need<GameManager>();
  // May be null without a player; giveGiftGun and the SwitchAK line below both allow for that.
  Shooter* shooter = Shooter::of(gm ? gm->player.get() : nullptr);
  giveGiftGun(shooter);
  displayTips();
  if (shooter) shooter->SwitchAK();
  if (gm) {
    // Picks the car the way the phone's orders do: the choice is stored in currentOrder, run at
    // once, and SpawnOrderedCar follows a tenth of a second later. The raw `gm` is fine to capture
    // because the function is kept in gm itself.
    gm->currentOrder = [gm] { gm->OrderBuggati(); };
    DigitalButtonSound();
    gm->currentOrder();
    gm->invoke("SpawnOrderedCar", kGiftCarDelay);
  }
  UIManager::show(GiftPanel, false);
}

void UIManager::giveGiftGun(const Shooter* shooter) {
  Inventory* inventory = gx::need<Inventory>();
  if (!inventory || inventory->guns.empty()) {
    gx::Log::warn("the shop has no guns: the gift comes without one");
    return;
  }
  // The gift's gun is the one the player is handed with it: the shop slot selling the
  // shooter's first weapon, else the first slot.
  size_t slot = 0;
  const Weapon* first = shooter && !shooter->Guns.empty() ? shooter->Guns.front().get() : nullptr;
  // Without a first weapon nothing matches and slot 0 stands; testing `first` also keeps an empty
  // RealGuns entry from matching a null pointer. If several slots hold the weapon, the last one
  // wins.
  for (size_t i = 0; i < inventory->RealGuns.size(); ++i)
    if (first && inventory->RealGuns[i].get() == first) slot = i;
  // The two lists run in parallel by slot: guns records the purchase, RealGuns the lock on the
  // weapon itself. RealGuns may be shorter or have gaps, hence its own checks.
  if (inventory->guns[slot]) inventory->guns[slot]->bought = true;
  if (slot < inventory->RealGuns.size() && inventory->RealGuns[slot]) inventory->RealGuns[slot]->IsLocked = false;
}

void UIManager::changeView() {
  if (CameraThirdObj) CameraThirdObj->setActive(!CameraThirdObj->activeSelf());
}

// Lifts the lock on screen and saves it under "changeView1"; ChangeCamAngleCallBack does the same
// for the second lock and "changeView2".
void UIManager::changeViewCallBack() {
  UIManager::show(LockChangeViewObj1, false);
  runtime().prefs().setInt("changeView1", 1);
}

void UIManager::ChangeCamAngleCallBack() {
  UIManager::show(LockChangeViewObj2, false);
  runtime().prefs().setInt("changeView2", 1);
}

// Unlocks nothing itself: the bound callback does that when the host runs it. View 1 goes to
// changeViewCallBack, and any other number, not just 2, to ChangeCamAngleCallBack.
void UIManager::UnlockViewByVideo(int view) {
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick,
                                    view == 1 ? AdCallBack::bind(*this, &UIManager::changeViewCallBack)
                                              : AdCallBack::bind(*this, &UIManager::ChangeCamAngleCallBack));
}

void UIManager::OpenGunShop(bool open) { UIManager::show(shopPanel, open); }

// Three ways to a gun: slots 1, 2, 4 and 5 show an advert and unlock at once; another slot, say
// "3", asks for a video while "WeaponUnlock3" is not 1; once it is 1, UnlockNow runs with no
// advert at all.
void UIManager::BtnBuy(const std::string& id) {
  _ID = id;
  Inventory* inventory = gx::need<Inventory>();
  if (!inventory) return;
  // The pressed button's name goes with the request: by the time a video pays, the
  // player may have touched something else.
  const gx::UiSystem* ui = runtime().system<gx::UiSystem>();
  const std::string button = ui ? ui->selectedName() : std::string();
  if (unlockedByAdvert(id)) {
    AndroidTool::single().Ad2Func();
    inventory->UnlockNow(id, button);
  } else if (runtime().prefs().getInt("WeaponUnlock" + id, 0) != 1) {
    // Recorded before the video is asked for, so the slot and button are in place whenever BuyBack
    // runs, even if that is before CallAdEvent returns.
    inventory->RequestUnlock(id, button);
    AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(*inventory, &Inventory::BuyBack));
  } else {
    inventory->UnlockNow(id, button);
  }
}

void UIManager::btn() {
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(*this, &UIManager::BuyAmmo));
}
