/*
 * Builds the phone in code under the HUD's canvas: the body with its home screen, three apps and
 * status bar, the selfie controls and the photo preview. PhoneBuilder::build makes an inactive
 * root, adds ShareImage and ITovo to it, and hands both to the helpers, which create the widgets,
 * wire each button to an ITovo operation and store the handles that ITovo, ShareImage and
 * UIManager use later. The root is switched on last, when those fields are filled. Build order
 * matters on the phone's screen, since later siblings lie over earlier ones.
 */
#include "game/phone/PhoneBuilder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/ElementParts.h"
#include "game/hud/HudBuilder.h"
#include "game/hud/UIManager.h"
#include "game/phone/ITovo.h"
#include "game/phone/PhoneSlide.h"
#include "game/phone/ShareImage.h"

namespace {

using Click = std::function<void()>;

// Anchors are fractions of the parent, from (0, 0) at the bottom left to (1, 1) at the top right;
// positions are offsets from them, so an item hung from kTop needs a negative y.
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.f}, kBottom{0.5f, 0.f}, kTopLeft{0.f, 1.f},
    kBottomRight{1.f, 0.f}, kRight{1.f, 0.5f};
// Before scaling; at kBodyScale the body comes to about 475 by 880 units.
constexpr glm::vec2 kBodySize{540.f, 1000.f};
constexpr float kBodyScale = 0.88f;
// Leaves 20 units of case on each side. The screen sits 15 above the middle, so 55 units remain
// above it for the speaker and 85 below for the home button.
constexpr glm::vec2 kScreenSize{500.f, 860.f};
// Shared by the bar and the app screens; both must use the same value or the apps would slip under
// the bar or leave a gap.
constexpr float kStatusHeight = 56.f;
constexpr glm::vec4 kCase{0.07f, 0.07f, 0.09f, 1.f};
constexpr glm::vec4 kAppBack{0.95f, 0.95f, 0.97f, 1.f};
constexpr glm::vec4 kBar{0.16f, 0.18f, 0.24f, 1.f};
constexpr glm::vec4 kInk{0.12f, 0.12f, 0.16f, 1.f};
constexpr glm::vec4 kGo{0.15f, 0.6f, 0.32f, 1.f};
constexpr glm::vec4 kRow{0.22f, 0.36f, 0.62f, 1.f};
constexpr glm::vec4 kMuted{0.55f, 0.57f, 0.62f, 1.f};
constexpr glm::vec4 kGold{1.f, 0.85f, 0.2f, 1.f};

gx::Object& rect(gx::World& w, const std::string& name, gx::Object& parent, glm::vec2 anchor, glm::vec2 at,
                 glm::vec2 size) {
  return gx::anchoredRect(w, name, parent, anchor, at, size);
}

// The text goes into a child named "Label" that fills the button. buildCarApp and
// buildSelfieControls find it by that name to restyle it, so the name is part of what this helper
// promises.
gx::Object& button(gx::World& w, const std::string& name, gx::Object& parent, glm::vec2 anchor, glm::vec2 at,
                   glm::vec2 size, const std::string& text, glm::vec4 colour, Click onClick, float font = 34.f,
                   float corner = 18.f) {
  gx::Object& o = rect(w, name, parent, anchor, at, size);
  gx::uiImage(o, colour, corner);
  o.add<gx::Button>().onClick.push_back(std::move(onClick));
  gx::uiLabel(HudBuilder::full(w, "Label", o), text, font);
  return o;
}

// Dusk over the city, top to bottom: the home screen's wallpaper.
std::shared_ptr<gx::Image> wallpaper() {
  // The colours change only from top to bottom, so four columns are enough and the picture is
  // stretched over the screen.
  constexpr int kW = 4, kH = 64;
  std::vector<uint8_t> px;
  for (int y = 0; y < kH; ++y) {
    // Divided by kH - 1 so the last row, 63, reaches exactly 1 and ends on the full `low` colour.
    const float t = static_cast<float>(y) / (kH - 1);
    const glm::vec3 top(0.16f, 0.12f, 0.42f), mid(0.72f, 0.3f, 0.45f), low(0.98f, 0.62f, 0.32f);
    // Two blends that meet at 0.6, where both give `mid`: t = 0.3 is halfway from top to mid, and
    // t = 0.8 halfway from mid to low.
    const glm::vec3 c = t < 0.6f ? glm::mix(top, mid, t / 0.6f) : glm::mix(mid, low, (t - 0.6f) / 0.4f);
    // Four bytes a pixel, red, green, blue and an opaque alpha, which makes 4 x 64 x 4 = 1024
    // bytes in all.
    for (int x = 0; x < kW; ++x)
      for (float ch : {c.r, c.g, c.b, 1.f}) px.push_back(static_cast<uint8_t>(ch * 255.f));
  }
  return std::make_shared<gx::Image>(glm::ivec2(kW, kH), std::move(px));
}

// An app's screen over the home screen: a title bar with the way back, sliding in from the
// right.
gx::Object& appScreen(gx::World& w, const std::string& name, gx::Object& screen, const std::string& title,
                      Click back) {
  gx::Object& app = HudBuilder::full(w, name, screen);
  // Under the status bar, which stays on top of every app.
  app.get<gx::RectTransform>()->sizeDelta = {0.f, -kStatusHeight};
  gx::uiImage(app, kAppBack);
  auto& slide = app.add<PhoneSlide>();
  // The app is 56 units shorter than the screen, so moving it down by half of that, 28, lines its
  // bottom up with the screen's and leaves the whole gap at the top.
  slide.shownAt = {0.f, -0.5f * kStatusHeight};
  // One full screen width to the right, at the same height, so the slide is level; the RectMask on
  // the phone's screen hides it there.
  slide.hiddenAt = {kScreenSize.x, -0.5f * kStatusHeight};
  slide.seconds = 0.25f;
  gx::Object& bar = rect(w, "TitleBar", app, kTop, {0.f, -50.f}, {kScreenSize.x, 100.f});
  gx::uiImage(bar, kBar);
  gx::uiLabel(rect(w, "Title", bar, kCentre, {20.f, -10.f}, {300.f, 60.f}), title, 40.f);
  // A clear background leaves just the label on the title bar, while the button keeps a 120 by 64
  // area to press. The app's name in front keeps the three back buttons apart.
  button(w, name + "Back", bar, kCentre, {-180.f, -10.f}, {120.f, 64.f}, gx::text("phone.Back"), glm::vec4(0.f),
         std::move(back), 30.f);
  return app;
}

// The caption is a child of the icon and hangs 34 units below its lower edge, so it moves along
// with the icon.
gx::Object& appIcon(gx::World& w, const std::string& name, gx::Object& home, glm::vec2 at, const std::string& glyph,
             const std::string& caption, glm::vec4 colour, Click open) {
  gx::Object& icon = button(w, name, home, kCentre, at, {150.f, 150.f}, glyph, colour, std::move(open), 72.f, 38.f);
  gx::uiLabel(rect(w, "Caption", icon, kBottom, {0.f, -34.f}, {220.f, 44.f}), caption, 30.f);
  return icon;
}

void buildCheatApp(gx::World& w, UIManager& ui, ITovo& phone, gx::Object& screen) {
  gx::Object& app = appScreen(w, "cheatApp", screen, gx::text("phone.CheatTitle"), [&phone] { phone.Click_OpenCheatsApp(false); });
  phone.cheatApp = app;
  gx::Object& box = rect(w, "cheatInput", app, kCentre, {0.f, 200.f}, {420.f, 96.f});
  gx::uiImage(box, glm::vec4(1.f), 16.f);
  auto& field = box.add<gx::InputField>();
  field.characterLimit = 32;
  field.textComponent = gx::uiLabel(rect(w, "Text", box, kCentre, {0.f, 0.f}, {380.f, 80.f}), "", 44.f, kInk);
  gx::Object& hint = rect(w, "Placeholder", box, kCentre, {0.f, 0.f}, {380.f, 80.f});
  gx::uiLabel(hint, gx::text("phone.CheatPlaceholder"), 36.f, kMuted);
  field.placeholder = hint;
  // ProcessEnteredCheat reads the code through the HUD's handle, and does nothing at all while
  // that is unset.
  ui.cheatInput = field;
  button(w, "CheatOk", app, kCentre, {0.f, 70.f}, {420.f, 96.f}, gx::text("phone.CheatOk"), kGo,
         [&phone] { phone.ProcessEnteredCheat(); }, 40.f);
  // The HUD's message line is under the phone: what the cheat said shows here too.
  phone.cheatNote = gx::uiLabel(rect(w, "cheatNote", app, kCentre, {0.f, -40.f}, {420.f, 70.f}), "", 40.f, kGo);
  gx::uiLabel(rect(w, "CheatHint", app, kCentre, {0.f, -170.f}, {420.f, 160.f}), gx::text("phone.CheatHint"), 30.f, kInk);
}

void buildCarApp(gx::World& w, ITovo& phone, gx::Object& screen) {
  gx::Object& app = appScreen(w, "carApp", screen, gx::text("phone.CarTitle"), [&phone] { phone.Click_OpenCarApp(false); });
  phone.carApp = app;
  // `name` does double duty: it is the button's object name and, behind "phone.", the key of its
  // text, so the text table needs an entry such as "phone.OrderDrifty".
  struct Order {
    const char* name;
    void (ITovo::*click)();
  };
  const Order orders[] = {
      {"OrderDrifty", &ITovo::Click_OrderDrifty},   {"OrderLambo", &ITovo::Click_OrderLambo},
      {"OrderRampy", &ITovo::Click_OrderRampy},     {"OrderBuggati", &ITovo::Click_OrderBuggati},
      {"OrderMuscalCar", &ITovo::Click_OrderMuscalCar}, {"OrderDelorean", &ITovo::Click_OrderDelorean},
  };
  // A row: the car's name on the left, what it costs on the right.
  auto row = [&](const char* name, const std::string& car, const std::string& price, glm::vec4 colour, float y,
                 Click click) {
    gx::Object& b = button(w, name, app, kCentre, {0.f, y}, {440.f, 76.f}, car, colour, std::move(click), 34.f);
    // Used without a check because button() has just made this child together with its text.
    gx::Text& text = *b.findChild("Label")->get<gx::Text>();
    text.align = gx::Text::Align::MiddleLeft;
    // The label fills the row, so 60 less in width gives a margin of 30 on either side of the
    // name.
    text.object().get<gx::RectTransform>()->sizeDelta = {-60.f, 0.f};
    gx::uiLabel(rect(w, "Price", b, kRight, {-75.f, 0.f}, {130.f, 60.f}), price, 26.f, kGold);
  };
  // Rows are 76 high and 88 apart, leaving gaps of 12. The six orders run from 225 down to -215,
  // the formula row lands at -303 and the hint at -371, just inside the app's lower edge at -402.
  // Another car would need tighter spacing.
  float y = 225.f;
  for (const Order& o : orders) {
    // Copied out so the closure holds its own pointer: `orders` is a local array and is gone by
    // the time the button is pressed.
    auto click = o.click;
    row(o.name, gx::text(std::string("phone.") + o.name), gx::text("phone.ForVideo"), kRow, y,
        [&phone, click] { (phone.*click)(); });
    y -= 88.f;
  }
  // The label takes its price from the constant that SpawnFormula deducts, so the two cannot drift
  // apart.
  row("GetFormulaCar_Coins", gx::text("phone.Formula"), gx::formatText("phone.FormulaPrice", ITovo::kFormulaPrice), kGo,
      y, [&phone] { phone.GetFormulaCar_Coins(); });
  gx::uiLabel(rect(w, "CarHint", app, kCentre, {0.f, y - 68.f}, {440.f, 50.f}), gx::text("phone.CarHint"), 26.f, kInk);
}

void buildCoinApp(gx::World& w, ITovo& phone, gx::Object& screen) {
  gx::Object& app = appScreen(w, "coinApp", screen, gx::text("phone.CoinTitle"), [&phone] { phone.Click_OpenCoinApp(false); });
  phone.coinApp = app;
  button(w, "Click_GetFreeCoins", app, kCentre, {0.f, 220.f}, {420.f, 110.f},
         gx::formatText("phone.FreeCoins", ITovo::kFreeCoins), kGo, [&phone] { phone.Click_GetFreeCoins(); }, 40.f);
  float y = 70.f;
  // One button per pack the texts name, numbered from 1.
  const std::vector<std::string> packs = gx::textList("phone.CashPacks");
  // At most three packs get a button, whatever the list holds, and an empty list gives none. `y`
  // moves only for the buttons made, so what follows closes up: three packs put the RemoveAds
  // button at -245, one pack at -35.
  for (int pack = 1; pack <= static_cast<int>(std::min<size_t>(packs.size(), 3)); ++pack) {
    button(w, "Click_BuyCash" + std::to_string(pack), app, kCentre, {0.f, y}, {420.f, 90.f},
           packs[static_cast<size_t>(pack - 1)], kMuted, [&phone, pack] { phone.Click_BuyCash(pack); }, 34.f);
    y -= 105.f;
  }
  button(w, "Click_RemoveAds", app, kCentre, {0.f, y}, {420.f, 90.f}, gx::text("phone.RemoveAds"), kMuted,
         [&phone] { phone.Click_RemoveAds(); }, 34.f);
  gx::uiLabel(rect(w, "ShopHint", app, kCentre, {0.f, y - 90.f}, {420.f, 60.f}), gx::text("phone.ShopClosed"), 26.f, kInk);
}

// Over the home screen and every app: the clock, the carrier, the battery.
void buildStatusBar(gx::World& w, UIManager& ui, gx::Object& screen) {
  gx::Object& status = rect(w, "StatusBar", screen, kTop, {0.f, -0.5f * kStatusHeight}, {kScreenSize.x, kStatusHeight});
  gx::uiImage(status, {0.08f, 0.07f, 0.2f, 1.f}).raycastTarget = false;
  ui.dateTxt = gx::uiLabel(rect(w, "dateTxt", status, kCentre, {-60.f, 0.f}, {360.f, 50.f}), "", 28.f, glm::vec4(1.f),
                     gx::Text::Align::MiddleLeft);
  gx::uiLabel(rect(w, "Carrier", status, kCentre, {150.f, 0.f}, {160.f, 50.f}), gx::text("phone.Carrier"), 24.f);
  gx::Object& battery = rect(w, "Battery", status, kCentre, {218.f, 0.f}, {40.f, 20.f});
  gx::uiImage(battery, {0.95f, 0.95f, 0.95f, 0.9f}, 4.f).raycastTarget = false;
}

void buildHome(gx::World& w, ITovo& phone, gx::Object& screen) {
  gx::Object& home = HudBuilder::full(w, "HomeScreen", screen);
  // The white tint leaves the wallpaper's own colours as they are.
  gx::uiImage(home, glm::vec4(1.f)).picture = wallpaper();
  gx::uiLabel(rect(w, "Greeting", home, kTop, {0.f, -150.f}, {440.f, 90.f}), gx::text("phone.Greeting"), 56.f);
  appIcon(w, "CheatIcon", home, {-110.f, 120.f}, gx::text("phone.CheatGlyph"), gx::text("phone.CheatTitle"),
          {0.5f, 0.28f, 0.85f, 1.f}, [&phone] { phone.Click_OpenCheatsApp(true); });
  gx::Object& car = appIcon(w, "CarIcon", home, {110.f, 120.f}, gx::text("phone.CarGlyph"), gx::text("phone.CarTitle"),
          {0.95f, 0.45f, 0.15f, 1.f}, [&phone] { phone.Click_OpenCarApp(true); });
  // A round badge, as its corner radius is half its size, over the icon's upper right corner: it
  // reaches 90 units from the middle while the icon ends at 75.
  gx::Object& lock = rect(w, "CarLock", car, kCentre, {58.f, 58.f}, {64.f, 64.f});
  // Not a touch target, so a press on the badge still reaches the icon, whose Click_OpenCarApp
  // starts the unlock video.
  gx::uiImage(lock, {0.75f, 0.1f, 0.12f, 1.f}, 32.f).raycastTarget = false;
  gx::uiLabel(HudBuilder::full(w, "Label", lock), gx::text("phone.Lock"), 30.f);
  phone.CarLock = lock;
  appIcon(w, "CoinIcon", home, {-110.f, -130.f}, gx::text("phone.CoinGlyph"), gx::text("phone.CoinTitle"),
          {0.9f, 0.7f, 0.1f, 1.f}, [&phone] { phone.Click_OpenCoinApp(true); });
  appIcon(w, "CameraIcon", home, {110.f, -130.f}, gx::text("phone.CameraGlyph"), gx::text("phone.CameraTitle"),
          {0.1f, 0.62f, 0.66f, 1.f}, [&phone] { phone.OpenSelfieCamera(true); });
}

// Everything here hangs under the HUD's selfieUi, so CapturePhoto hides it all with one switch
// before the shot. The HUD must have created selfieUi already, since it is used without a check.
void buildSelfieControls(gx::World& w, UIManager& ui, ITovo& phone) {
  gx::Object& selfie = *ui.selfieUi;
  // Half of 180 as corner radius makes the shutter a circle; the button is nearly white, so its
  // label is changed to dark ink.
  button(w, "CapturePhoto", selfie, kBottom, {0.f, 130.f}, {180.f, 180.f}, gx::text("phone.Shutter"),
         {1.f, 1.f, 1.f, 0.9f}, [&phone] { phone.CapturePhoto(); }, 40.f, 90.f)
      .findChild("Label")->get<gx::Text>()->color = kInk;
  button(w, "SwitchCameraMode", selfie, kBottomRight, {-220.f, 130.f}, {150.f, 150.f}, gx::text("phone.Flip"),
         {0.f, 0.f, 0.f, 0.55f}, [&phone] { phone.SwitchCameraMode(); }, 36.f, 75.f);
  button(w, "LeaveCamera", selfie, kTopLeft, {130.f, -80.f}, {200.f, 96.f}, gx::text("phone.Back"),
         {0.f, 0.f, 0.f, 0.55f}, [&phone] { phone.LeaveCamera(); }, 38.f);
  gx::uiLabel(rect(w, "ZoomLabel", selfie, kRight, {-260.f, 70.f}, {300.f, 50.f}), gx::text("phone.Zoom"), 32.f);
  // The slider belongs to the HUD and is only dressed and wired here; without one, the zoom is
  // simply left out.
  if (ui.camSLider) {
    gx::Object& zoom = ui.camSLider->object();
    // Clear of the screen's right edge, under its label.
    zoom.get<gx::RectTransform>()->setAnchoredPosition({-260.f, 0.f});
    if (auto* track = zoom.get<gx::UiImage>()) track->cornerRadius = 25.f;
    gx::Object& fill = HudBuilder::full(w, "Fill", zoom);
    gx::uiImage(fill, {1.f, 0.85f, 0.2f, 0.8f}, 25.f).raycastTarget = false;
    gx::Object& handle = rect(w, "Handle", zoom, {0.f, 0.5f}, {0.f, 0.f}, {60.f, 60.f});
    gx::uiImage(handle, glm::vec4(1.f), 30.f).raycastTarget = false;
    ui.camSLider->fillRect = fill.get<gx::RectTransform>();
    ui.camSLider->handleRect = handle.get<gx::RectTransform>();
    // The value passed in is ignored because SetCamZoom reads the slider itself.
    ui.camSLider->onValueChanged.push_back([&phone](float) { phone.SetCamZoom(); });
  }
  // The on-foot controls give way to the camera's, and its own stick walks the player on.
  gx::Object& stick = rect(w, "SelfieJoystick", selfie, {0.f, 0.f}, {270.f, 270.f}, {320.f, 320.f});
  gx::uiImage(stick, {1.f, 1.f, 1.f, 0.18f}, 160.f);
  auto& joystick = stick.add<gx::Joystick>();
  gx::Object& knob = rect(w, "Handle", stick, kCentre, {0.f, 0.f}, {140.f, 140.f});
  gx::uiImage(knob, {1.f, 1.f, 1.f, 0.5f}, 70.f);
  joystick.handle = knob.get<gx::RectTransform>();
  // The knob's own radius is 70, so at full push it reaches 180 units from the middle, 20 beyond
  // the pad's edge at 160.
  joystick.movementRange = 110.f;
  // ITovo::note writes here; it starts empty and is wiped whenever the camera opens, closes or
  // takes a photo.
  phone.selfieNote = gx::uiLabel(rect(w, "selfieNote", selfie, kTop, {0.f, -80.f}, {1100.f, 70.f}), "", 40.f, kGold);
}

// Lays out the photo screen and gives ShareImage the parts it works with: the frame, the picture,
// the box it has to fit and a status line.
void buildPreview(gx::World& w, ITovo& phone, ShareImage& share, gx::Object& root) {
  gx::Object& view = HudBuilder::full(w, "viewPic", root);
  gx::uiImage(view, {0.f, 0.f, 0.f, 0.88f});
  // Ten units larger than the photo on each side, which shows as a white border; both share the
  // same centre.
  gx::Object& frame = rect(w, "PhotoFrame", view, kCentre, {0.f, 70.f}, {1300.f, 740.f});
  gx::uiImage(frame, glm::vec4(1.f), 6.f).raycastTarget = false;
  share.frame = frame.get<gx::RectTransform>();
  gx::Object& photo = rect(w, "Photo", view, kCentre, {0.f, 70.f}, {1280.f, 720.f});
  share.image = gx::uiImage(photo, glm::vec4(1.f));
  share.image->raycastTarget = false;
  share.imageBox = {1280.f, 720.f};
  share.status = gx::uiLabel(rect(w, "shareStatus", view, kBottom, {0.f, 200.f}, {1700.f, 60.f}), "", 32.f, kGold);
  button(w, "SharePhoto", view, kBottom, {-200.f, 95.f}, {320.f, 110.f}, gx::text("phone.Share"), kGo,
         [&phone] { phone.SharePhoto(); }, 44.f);
  button(w, "CloseShareScreen", view, kBottom, {200.f, 95.f}, {320.f, 110.f}, gx::text("phone.Close"), kMuted,
         [&phone] { phone.ShowShareScreen(false); }, 44.f);
  // Stays hidden until ShowShareScreen(true), which also stops time.
  view.setActive(false);
  phone.viewPic = view;
}

}  // namespace

ITovo& PhoneBuilder::build(gx::World& w, UIManager& ui) {
  gx::Object& canvas = ui.object();
  gx::Object& root = HudBuilder::full(w, "Phone", canvas);
  // Filled before the phone's creation step runs, as the scene would.
  root.setActive(false);
  auto& share = root.add<ShareImage>();
  share.shareText = gx::text("phone.ShareText");
  share.gameLink = "\n" + gx::text("phone.StoreInvite") + "\n" + gx::text("phone.StoreLink");
  share.subject = gx::text("phone.ShareSubject");
  // The buttons' closures keep this component by reference, so it has to live as long as they can
  // be pressed.
  auto& phone = root.add<ITovo>();
  phone.shareImg = share;

  gx::Object& body = rect(w, "PhoneBody", root, kCentre, {0.f, 0.f}, kBodySize);
  gx::uiImage(body, kCase, 60.f);
  // A wide phone shows less than 1080 units of height: the phone keeps within 900.
  body.transform().setLocalScale(glm::vec3(kBodyScale));
  auto& slide = body.add<PhoneSlide>();
  slide.shownAt = {0.f, -10.f};
  // The scaled body is 880 high, so with its middle at -1100 its top is at -660, clear of the
  // bottom of a 1080-high canvas at -540.
  slide.hiddenAt = {0.f, -1100.f};
  slide.seconds = 0.35f;
  phone.body = slide;
  gx::Object& notch = rect(w, "Speaker", body, kTop, {0.f, -30.f}, {110.f, 14.f});
  gx::uiImage(notch, {0.2f, 0.2f, 0.24f, 1.f}, 7.f).raycastTarget = false;
  gx::Object& screen = rect(w, "PhoneScreen", body, kCentre, {0.f, 15.f}, kScreenSize);
  gx::uiImage(screen, {0.f, 0.f, 0.f, 1.f}, 24.f);
  // Clips the apps to the phone's glass; without it the ones waiting at the right would show
  // beside the body.
  screen.add<gx::RectMask>();
  // Home goes in first, the apps over it and the status bar last, so the bar stays visible above
  // an open app.
  buildHome(w, phone, screen);
  buildCheatApp(w, ui, phone, screen);
  buildCarApp(w, phone, screen);
  buildCoinApp(w, phone, screen);
  buildStatusBar(w, ui, screen);
  button(w, "HomeButton", body, kBottom, {0.f, 48.f}, {76.f, 76.f}, "", {0.25f, 0.25f, 0.3f, 1.f},
         [&phone] { phone.Home(); }, 30.f, 38.f);

  buildSelfieControls(w, ui, phone);
  buildPreview(w, phone, share, root);

  // The HUD's phone button brings the phone up, and takes it down again.
  if (gx::Object* hudButton = w.find("PhoneButton")) {
    // Reuses the button already on the object and adds one only where there is none, so existing
    // click handlers stay in place.
    auto& b = hudButton->get<gx::Button>() ? *hudButton->get<gx::Button>() : hudButton->add<gx::Button>();
    // Asks for the opposite of the "ShowMob" flag as it stands at the press; ITovo::onFrame then
    // sees the flag change and slides the body. Without an animator the request is always to show.
    b.onClick.push_back([&ui] { ui.ShowMobile(!(ui.anim && ui.anim->getBool("ShowMob"))); });
  }
  // ITovo::onCreate looks at CarLock to hide the badge for a player who has unlocked the car app;
  // switched on any earlier, it would find the handle empty and the badge would stay.
  root.setActive(true);
  return phone;
}
