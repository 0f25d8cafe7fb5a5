/*
 * Declares the HUD component, a single object behind five interfaces, so that the director,
 * player, slow motion, money and back-view code can drive it without knowing this class. Calls
 * through the overrides set text, fill or visibility, while the button methods carry the player's
 * wishes to the game. Widget visibility doubles as state, because the key handling reads it to
 * decide what a key means. WatchStunts and ClearStunts set and drop the detector that the
 * per-frame stunt name is read from.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/director/DirectorHud.h"
#include "game/economy/MoneyDisplay.h"
#include "game/player/PlayerHud.h"
#include "game/vehicles/BackViewButton.h"
#include "game/world/SlowMoDisplay.h"

namespace gx {
class Animator;
class Image;
class InputField;
class Object;
class RectTransform;
class Slider;
class StuntDetector;
class Text;
class UiImage;
}  // namespace gx

class Grabber;
class MapView;
class PauseMenu;
class Shooter;

// The heads-up display: counters, lines, context and action buttons, the FPS label, the
// stunt name and the keyboard keys that stand for HUD buttons.
class UIManager : public gx::Component,
                  public DirectorHud,
                  public PlayerHud,
                  public SlowMoDisplay,
                  public MoneyDisplay,
                  public BackViewButton {
 public:
  using Element = gx::Ref<gx::Object>;
  using Label = gx::Ref<gx::Text>;
  using Picture = gx::Ref<gx::UiImage>;

  // Set in onCreate and emptied in onDestroy, so code that can run outside a HUD's life has to
  // test it.
  static inline gx::Ref<UIManager> Instance;
  // Added by the Q key in unsigned arithmetic, so a balance near the integer limit wraps round
  // instead of overflowing a signed value.
  static constexpr int kQuickMoney = 50000;
  static constexpr float kStuntNameSeconds = 2.f;
  static constexpr float kTipsSeconds = 1.5f;
  // The charge that fills the slider: 5 shows as 0.25. UpdateSlowMoTimer doesn't clamp, so a
  // larger charge gives a fill above 1.
  static constexpr float kSlowMoCharge = 20.f;

  // Mission is the object carrying the ::Mission component; while it is empty no tutorial step is
  // matched or finished.
  Element GiftBtnObj, GiftPanel, Mission, CameraThirdObj, LockChangeViewObj1, LockChangeViewObj2, ScroeTextObj;
  std::string _ID;
  Element GameOverUIObj, PauseMenuObj;
  Label wantedText, moneyText, bulletCountText, actionText, stuntTxt, stuntScoreText, moneyAddedText, dateTxt,
      gameOverTxt;
  // F acts for driveButton, moneyButton, weaponBuyButton, ammoButton and grabBtn only while they
  // are shown, so hiding one also takes its action off the key.
  Element moneyButton, weaponBuyButton, ammoButton, driveButton, nosButton, grabBtn, doorBtn, garageBtn, slowMoTxt,
      backViewCamBtn, carJumpBtn, driftBtn;
  Picture SlowMoBTN, healthBarImg, slowMoSlider, stuntImg;
  // ShowDrivingHud shows one of FPSControls and CarControls and hides the other. EnableSelfieUI
  // hides FPSControls and Hud for the camera and shows both again afterwards.
  Element FPSControls, CarControls, Tutorial, Map, selfieUi, logo, Hud, stuntHelp;
  std::vector<Element> tutPages;
  std::vector<std::string> actionMsgs;
  // When empty, the game-over label keeps the text it has.
  std::vector<std::string> gameOverMsgs;
  std::shared_ptr<const gx::Image> stuntOn, stuntOff;
  gx::Ref<gx::Slider> mapZSlider, camSLider;
  gx::Ref<gx::RectTransform> mapImage, mapPlayerPos, miniMap, miniMapRotAnchor, marker;
  gx::Ref<gx::InputField> cheatInput;
  int pgid = 0;
  gx::Ref<Grabber> grabber;
  gx::Ref<gx::Animator> anim;
  // Empty while no car's stunts are watched.
  gx::Ref<gx::StuntDetector> stunter;
  // Seconds the stunt name has left, not a point in time. The starting -1 is clamped to zero on
  // the first watched frame without a stunt.
  float stuntEndTime = -1.f;
  // WatchStunts starts this at the new detector's present score, so points it already holds don't
  // look like a fresh rise.
  float lastScore = 0.f;
  // Label updates per second. It must be above zero, since the timer's interval is one divided by
  // it.
  float fpsUpdateFrequency = 2.f;
  // Raised every frame and set back to zero only by UpdateFPS, so it keeps growing while the
  // label's timer isn't running.
  int frames = 0;
  Label fps;
  Element tips;
  // The gun shop's unlock screen and the tutorial's page number.
  Element shopPanel;
  Label tutPageNo;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  // Counters and lines.
  void UpdateMoneyText() override;
  void UpdateWantedText(int level) override;
  void UpdateBulletCounterText(const std::string& text) override;
  void UpdateHealthBar(int health, int hurt) override;
  void UpdateSlowMoTimer(float charge) override;
  void HighlightSlowMo(bool on) override;
  bool HoldsTime() const override;
  void ShowMessage() override;
  void ShowOtherMessage(const std::string& text) override;
  void ShowActionMessage(bool headshot) override;
  void Flash();
  void ResetRewardText();
  void displayTips() override;
  void disappear();
  void DigitalButtonSound();
  void SaveGame() override;
  void GameOver() override;
  void UpdateFPS();

  // Context buttons.
  void ShowMoneyButton(bool on) override { show(moneyButton, on); }
  void ShowWeaponBuyButton(bool on) override { show(weaponBuyButton, on); }
  void ShowAmmoBuyButton(bool on) override { show(ammoButton, on); }
  void ShowGrabButton(bool on) override { show(grabBtn, on); }
  void ShowDoorButton(bool on) override { show(doorBtn, on); }
  void ShowGarageButtonButton(bool on) override { show(garageBtn, on); }
  void ShowNosButton(bool on) { show(nosButton, on); }
  void ShowDriveButton(bool on) override { show(driveButton, on); }
  void ShowBackViewButton(bool on) override { show(backViewCamBtn, on); }
  void ShowOnFootControls(bool on) override { show(FPSControls, on); }
  void ShowDrivingHud(bool driving) override;
  void ShowMapMarker(bool on) override;
  // Two-wheelers get the jump button and other vehicles the drift button, never both. A null
  // engine leaves the nos button as it was.
  void ShowCarButtons(const gx::VehicleEngine* engine, bool twoWheeler) override;
  // Drops the old detector first, so passing null simply stops the watching.
  void WatchStunts(gx::StuntDetector* stunt) override;
  // The stunt name is cleared either way; withScore also empties the score text and hides its
  // object.
  void ClearStunts(bool withScore) override;

  // Action buttons.
  void EnterExitCar();
  void CollectMoney();
  void BuyWeapon();
  void BuyAmmo();
  void BuyProperty();
  void OpenDoor();
  void GrabStuff();
  void Aim();
  void HoldAim(bool held);
  void ChangeWeapon(bool next);

  // Pause, the way home, the tutorial, the gift, the view unlocks and the shop's buttons.
  void PauseGame();
  void PauseGameNoAD();
  void ResumeGame();
  void GoToMenu();
  bool paused() const;
  void ShowTutorial(bool show);
  void NavTutorial(int step);
  void ShowGiftPanel();
  void closeGiftPanel();
  void WatchVideoGetGift();
  void WatchVideoGetGiftCallBack();
  void changeView();
  void changeViewCallBack();
  void ChangeCamAngleCallBack();
  // The lock over view button 1 or 2: a rewarded video takes it off.
  void UnlockViewByVideo(int view);
  void OpenGunShop(bool open);
  void BtnBuy(const std::string& id);
  void btn();
  // Driving buttons.
  void LookBack(bool held);
  void MakeCarJump();
  void ChangeCamAngle();
  // Stunt mode.
  void ActivateStuntMode();
  void UpdateScore(const std::string& text, float total) override;
  void HideStuntHelp();
  // Money a score rise pays: a unit per 100 points, at most 200 per update, half in low
  // gravity.
  static int stuntReward(float rise, bool lowGravity);

  // The phone slides in and out on "ShowMob"; the selfie camera has a screen of its own.
  void ShowMobile(bool show);
  // True brings the phone up and false puts it away. Unlike ShowMobile, it leaves tutorial step 4
  // alone.
  void CloseMobile(bool show);
  void EnableSelfieUI(bool on);

  // The map and minimap.
  void OpenMap(bool open);
  void CloseMap(bool show);
  void LocatePlayerOnMap();
  void OnMapZoomed();
  void UpdateMiniMap();
  void PlaceMarkerOnWorld(glm::vec2 screen);

  static bool shown(const Element& e);
  static void defineOperations(gx::Operations<UIManager>& ops);

 private:
  static void show(const Element& e, bool on);
  MapView* mapView() const;
  PauseMenu* pauseMenu() const;
  void togglePause(bool withAd);
  void showTutorialPage();
  void giveGiftGun(const Shooter* shooter);
  bool tutorialStepIs(int step) const;
  void finishTutorialStep();
  void handleKeys();
  void updateStuntName();
};
