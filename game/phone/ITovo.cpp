/*
 * Drives the phone from the HUD's "ShowMob" flag: onFrame slides the body up or down when the flag
 * changes, and the app buttons slide their screens over the home screen. Car orders, and the car
 * app itself while locked, go through a video request whose callback does the real work later, so
 * state such as orderPending_ and currentOrder carries a request across the wait. Money changes go
 * to Bank and are followed by a refresh of the HUD's money text. The camera operations registered
 * here live in ITovoCamera.cpp.
 */
#include "game/phone/ITovo.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/host/AndroidTool.h"
#include "game/hud/UIManager.h"
#include "game/phone/CheatMatch.h"
#include "game/phone/PhoneSlide.h"
#include "game/phone/ShareImage.h"
#include "game/world/AudioManager.h"

// The strings are what delayed calls use: CapturePhoto and TakePhotoNow schedule "TakePhotoNow"
// and "ShowSelfieUI" by name, so a rename has to be made at both ends.
void ITovo::defineOperations(gx::Operations<ITovo>& ops) {
  ops.add("ProcessEnteredCheat", &ITovo::ProcessEnteredCheat);
  ops.add("UnlockCarApp", &ITovo::UnlockCarApp);
  ops.add("carvideo_CallBack", &ITovo::carvideo_CallBack);
  ops.add("SpawnForCallBack2", &ITovo::SpawnForCallBack2);
  ops.add("TakePhotoNow", &ITovo::TakePhotoNow);
  ops.add("ShowSelfieUI", &ITovo::ShowSelfieUI);
}

void ITovo::onCreate() {
  Instance = *this;
  if (!shareImg) shareImg = object().get<ShareImage>();
  if (runtime().prefs().getInt("UnlockCarAPP", 0) == 1 && CarLock) CarLock->setActive(false);
}

void ITovo::onDestroy() {
  // Cleared only if it still points here, so a phone created later keeps its place when this one
  // goes.
  if (Instance == this) Instance.reset();
}

// Everything starts put away, the body as well as the apps. An app without a PhoneSlide keeps the
// active state it was built with.
void ITovo::onStart() {
  if (body) body->place(false);
  for (const auto* app : {&cheatApp, &carApp, &coinApp})
    if (auto* slide = *app ? (*app)->get<PhoneSlide>() : nullptr) slide->place(false);
}

void ITovo::onFrame() {
  // The HUD says when the phone comes up; the phone brings itself.
  UIManager* ui = gx::need<UIManager>();
  if (!ui || !ui->anim || !body) return;
  const bool wanted = ui->anim->getBool("ShowMob");
  // Compared with where the body is already heading, so a slide starts once per change of the flag
  // and not on each frame.
  if (wanted != body->heading()) body->slide(wanted);
}

void ITovo::click() {
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->DigiButton);
}

void ITovo::slideApp(const gx::Ref<gx::Object>& app, bool show) {
  if (!app) return;
  if (auto* slide = app->get<PhoneSlide>()) {
    slide->slide(show);
  } else {
    app->setActive(show);
  }
}

// Goes by where a slide is heading, not where it is, so an app counts as open from the start of
// its way in and as closed from the start of its way out. The first match in the list wins.
std::string ITovo::openApp() const {
  const std::pair<const gx::Ref<gx::Object>*, const char*> apps[] = {
      {&cheatApp, "cheat"}, {&carApp, "car"}, {&coinApp, "coin"}};
  for (const auto& [app, name] : apps) {
    if (!*app) continue;
    const PhoneSlide* slide = (*app)->get<PhoneSlide>();
    if (slide ? slide->heading() : (*app)->activeSelf()) return name;
  }
  return {};
}

// One step back per press: an open app closes first, and the next press puts the phone away.
void ITovo::Home() {
  if (openApp() == "cheat") return Click_OpenCheatsApp(false);
  if (openApp() == "car") return Click_OpenCarApp(false);
  if (openApp() == "coin") return Click_OpenCoinApp(false);
  if (auto* ui = gx::need<UIManager>()) ui->ShowMobile(false);
}

void ITovo::Click_OpenCheatsApp(bool show) {
  slideApp(cheatApp, show);
  click();
}

void ITovo::ProcessEnteredCheat() {
  click();
  UIManager* ui = gx::need<UIManager>();
  GameManager* gm = gx::need<GameManager>();
  if (!ui || !ui->cheatInput || !gm) return;
  const int number = CheatMatch::find(ui->cheatInput->text(), gm->cheatCodes);
  // Emptied first, so the copy into cheatNote below cannot repeat an older message when this code
  // leaves none.
  if (ui->actionText) ui->actionText->text.clear();
  if (number >= 0) {
    gm->ActivateCheat(number);
  } else {
    ui->ShowOtherMessage(gx::text("cheats.Wrong"));
  }
  if (cheatNote) cheatNote->text = ui->actionText ? ui->actionText->text : std::string();
}

void ITovo::Click_OpenCarApp(bool show) {
  // Only opening is gated; closing works either way. The video's callback unlocks the app without
  // opening it, so the player taps the icon again.
  if (show && runtime().prefs().getInt("UnlockCarAPP", 0) != 1) {
    AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(*this, &ITovo::UnlockCarApp));
    return;
  }
  slideApp(carApp, show);
  click();
}

void ITovo::UnlockCarApp() {
  runtime().prefs().setInt("UnlockCarAPP", 1);
  if (CarLock) CarLock->setActive(false);
}

// Stores the choice and asks for a video; carvideo_CallBack brings the car. A second order made
// before the video pays replaces the first, as there is one currentOrder.
void ITovo::order(void (GameManager::*pick)()) {
  if (GameManager* gm = gx::need<GameManager>()) gm->currentOrder = [gm, pick] { (gm->*pick)(); };
  orderPending_ = true;
  click();
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(*this, &ITovo::carvideo_CallBack));
}

void ITovo::Click_OrderDrifty() { order(&GameManager::OrderDrifty); }
void ITovo::Click_OrderLambo() { order(&GameManager::OrderLambo); }
void ITovo::Click_OrderRampy() { order(&GameManager::OrderRampy); }
void ITovo::Click_OrderBuggati() { order(&GameManager::OrderBuggati); }
void ITovo::Click_OrderMuscalCar() { order(&GameManager::OrderMuscleCar); }
void ITovo::Click_OrderDelorean() { order(&GameManager::OrderDelorean); }

void ITovo::carvideo_CallBack() {
  GameManager* gm = gx::need<GameManager>();
  if (!gm) return;
  // One video, one car: a payout with no order waiting (the host paying a request twice)
  // brings nothing.
  if (!orderPending_ || !gm->currentOrder) {
    gx::Log::warn("ITovo: a car video paid with no car order waiting; nothing comes");
    return;
  }
  // Cleared before the order runs, so a repeated payout finds nothing waiting.
  orderPending_ = false;
  gm->currentOrder();
  gm->invoke("SpawnOrderedCar", 0.1f);
}

void ITovo::GetFormulaCar_Coins() {
  if (const Bank* bank = gx::need<Bank>(); bank && bank->MyMoney > kFormulaPrice) {
    click();
    SpawnFormula();
    return;
  }
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(*this, &ITovo::SpawnForCallBack2));
}

// Charges without looking at the balance, so the caller checks it first, as GetFormulaCar_Coins
// does. The video route uses SpawnForCallBack2, which takes no money.
void ITovo::SpawnFormula() {
  if (auto* gm = gx::need<GameManager>()) gm->SpawnFormula();
  if (auto* bank = gx::need<Bank>()) bank->DeductMoney(kFormulaPrice);
  if (auto* ui = gx::need<UIManager>()) ui->UpdateMoneyText();
}

void ITovo::SpawnForCallBack2() {
  click();
  if (auto* gm = gx::need<GameManager>()) gm->SpawnFormula();
}

void ITovo::Click_OpenCoinApp(bool show) {
  slideApp(coinApp, show);
  click();
}

void ITovo::Click_GetFreeCoins() { Click_GetFreeCoinsBack(); }

void ITovo::Click_GetFreeCoinsBack() {
  if (auto* bank = gx::need<Bank>()) bank->CollectMoney(kFreeCoins);
  if (auto* ui = gx::need<UIManager>()) ui->UpdateMoneyText();
}

void ITovo::Click_RemoveAds() { click(); }

void ITovo::Click_BuyCash(int) { click(); }

// An empty text wipes the camera's line and is kept out of the log.
void ITovo::note(const std::string& text) {
  if (!text.empty()) gx::Log::info(text);
  if (selfieNote) selfieNote->text = text;
}
