#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class Text;
}  // namespace gx

class GameManager;
class PhoneSlide;
class ShareImage;

// The phone in the player's hand: its home screen, the cheat, car and coin apps, and the
// camera app with its selfie camera. The buttons of its screens call these operations; the
// three video rewards are called by the host bridge when a video pays.
class ITovo : public gx::Component {
 public:
  static inline gx::Ref<ITovo> Instance;
  static constexpr int kFormulaPrice = 1000;
  static constexpr int kFreeCoins = 200;
  static constexpr float kSelfieFov = 60.f;
  static constexpr float kZoomRange = 30.f;

  gx::Ref<gx::Object> carApp, CarLock, coinApp, cheatApp, viewPic;
  gx::Ref<ShareImage> shareImg;
  // What slides in and out with the HUD's "ShowMob" flag.
  gx::Ref<PhoneSlide> body;
  // A line on the camera's own screen: the HUD's message line is hidden under it.
  gx::Ref<gx::Text> selfieNote;
  // The cheat app's own line for what the last code did.
  gx::Ref<gx::Text> cheatNote;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  void Click_OpenCheatsApp(bool show);
  void ProcessEnteredCheat();
  void Click_OpenCarApp(bool show);
  void UnlockCarApp();
  void Click_OrderDrifty();
  void Click_OrderLambo();
  void Click_OrderRampy();
  void Click_OrderBuggati();
  void Click_OrderMuscalCar();
  void Click_OrderDelorean();
  void carvideo_CallBack();
  void GetFormulaCar_Coins();
  void SpawnFormula();
  void SpawnForCallBack2();
  void Click_OpenCoinApp(bool show);
  void Click_GetFreeCoins();
  void Click_GetFreeCoinsBack();
  void Click_RemoveAds();
  void Click_BuyCash(int pack);

  // The camera app.
  void OpenSelfieCamera(bool on);
  void SwitchCameraMode();
  void CapturePhoto();
  void TakePhotoNow();
  void ShowSelfieUI();
  void SharePhoto();
  void ShowShareScreen(bool on);
  void SetCamZoom();
  // The camera app's way out: back to the phone's home screen.
  void LeaveCamera();

  // The app on screen: "cheat", "car", "coin" or "" for the home screen.
  std::string openApp() const;
  bool selfieOn() const { return selfieOn_; }
  // The home button: an open app goes, else the phone.
  void Home();
  void note(const std::string& text);

  static void defineOperations(gx::Operations<ITovo>& ops);

 private:
  void click();
  void order(void (GameManager::*pick)());
  static void slideApp(const gx::Ref<gx::Object>& app, bool show);
  bool selfieOn_ = false;
  bool orderPending_ = false;
};
