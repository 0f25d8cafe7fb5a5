/*
 * Drives the main menu: its backdrop, the ways into the two game modes, and the settings. Play
 * requests go through ProgressManager to the Loader, which may refuse them. Settings flow from the
 * preferences through LoadSettings into SetQuality and the Apply methods, which store each value
 * again and hand it to the device, to ProgressManager or to both; the controls are set last. The
 * shadow, frame counter and slow motion handlers use the same Apply methods, so a change by the
 * player and a load at start take one path.
 */
#include "game/startup/MenuUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/host/AndroidTool.h"
#include "game/startup/Loader.h"
#include "game/startup/MyPlayerPrefs.h"
#include "game/startup/ProgressManager.h"

namespace {

// Where the highlight sits under each quality button.
glm::vec3 selecterPosition(int level) {
  switch (level) {
    case 1: return {-187.f, -68.f, 0.f};
    case 2: return {12.f, -68.f, 0.f};
    case 3: return {208.f, -68.f, 0.f};
    // Any other level centres the highlight on x, under none of the three buttons' own positions.
    default: return {0.f, -68.f, 0.f};
  }
}

}  // namespace

void MenuUI::onStart() {
  if (!backs.empty()) {
    const int pick = runtime().random().range(0, static_cast<int>(backs.size()));
    background = backs[static_cast<size_t>(pick)];
    if (background) background->setActive(true);
  }
  // A player who unlocked deer mode on an earlier visit sees it open, not the lock again.
  showDeerLock(runtime().prefs().getInt("DeerLevelLock", 0) == 1);
  LoadSettings();
  // The menu runs at normal speed, whatever the scene before it set.
  runtime().time().setTimeScale(1.f);
  // The loading screen stays up until this flag falls, and the Loader refuses new loads until
  // then, so it is lowered after the settings are in place.
  if (auto* loader = gx::need<Loader>()) loader->IsLoading = false;
}

void MenuUI::onFrame() {
  // Escape closes the character screen only; the settings panel is not affected.
  if (runtime().input().keyPressedThisFrame(gx::Key::Escape) && CharacterScreen && CharacterScreen->activeSelf()) {
    CharacterScreen->setActive(false);
  }
}

// Shows the character screen and asks for the city in the same press, without waiting for a
// choice.
void MenuUI::OpenCharSelectionMenu() {
  if (CharacterScreen) CharacterScreen->setActive(true);
  gx::Log::info("ClickStart");
  Play();
}

void MenuUI::Play() {
  // The loader drops a request while it is loading; the skin follows only the load it takes,
  // so a play press after the deer button cannot put the human into deer mode.
  const Loader* loader = gx::need<Loader>();
  // Read before LoadGameScene, because an accepted request raises IsLoading at once; read
  // afterwards, it would look like a refusal and the skin would not be stored.
  const bool accepted = loader && !loader->IsLoading;
  if (ProgressManager* progress = gx::need<ProgressManager>()) progress->LoadGameScene();
  if (accepted) runtime().prefs().setInt("SkinState", 1);
}

void MenuUI::PlayDeer() {
  // While deer mode is locked, a press only unlocks it: the callback stores 1 and swaps the lock
  // pictures, and it takes a second press to start the load.
  if (runtime().prefs().getInt("DeerLevelLock", 0) != 1) {
    PlayDeerCallBack();
    return;
  }
  const Loader* loader = gx::need<Loader>();
  const bool accepted = loader && !loader->IsLoading;
  if (ProgressManager* progress = gx::need<ProgressManager>()) progress->LoadGameSceneDeer();
  // Deer mode is skin state 2, the city 1; as in Play, a dropped request leaves the stored state
  // alone.
  if (accepted) runtime().prefs().setInt("SkinState", 2);
}

void MenuUI::PlayDeerCallBack() {
  runtime().prefs().setInt("DeerLevelLock", 1);
  showDeerLock(true);
}

// The lock text and the picture show together and the unlock text shows in their place, so one
// flag decides all three.
void MenuUI::showDeerLock(bool unlocked) {
  if (lockText) lockText->setActive(!unlocked);
  if (UnlockText) UnlockText->setActive(unlocked);
  if (vedioImg) vedioImg->setActive(!unlocked);
}

// The panel is found by its position, the fifth child, so reordering the children of the menu's
// object would open something else. With fewer children the result is null, which each caller
// checks.
gx::Object* MenuUI::settingsPanel() const {
  const auto& children = object().children();
  return children.size() > kSettingsChild ? children[kSettingsChild] : nullptr;
}

void MenuUI::ShowSettings(bool withAd) {
  gx::Log::info("菜单");
  // The advert call comes before the panel is shown; passing false opens the panel alone.
  if (withAd) AndroidTool::single().Ad2Func();
  if (gx::Object* panel = settingsPanel()) panel->setActive(true);
}

void MenuUI::CloseSettings() {
  if (gx::Object* panel = settingsPanel()) panel->setActive(false);
}

bool MenuUI::settingsShown() const {
  gx::Object* panel = settingsPanel();
  return panel && panel->activeSelf();
}

void MenuUI::Exit() {
  // Quitting is ignored while a scene is loading.
  if (const Loader* loader = gx::need<Loader>(); loader && loader->IsLoading) return;
  AndroidTool::single().QuitGame();
}

void MenuUI::Moregame() { AndroidTool::single().MoreGame(); }
void MenuUI::Kefu() { AndroidTool::single().KeFu(); }
void MenuUI::OpenTwitter() { openPage(twitterUrl); }
void MenuUI::OpenYT() { openPage(ytUrl); }
void MenuUI::OpenInstagram() { openPage(instagramUrl); }

void MenuUI::openPage(const std::string& url) {
  if (auto* platform = runtime().system<gx::Platform>()) {
    platform->openUrl(url);
  } else {
    gx::Log::warn(fmt::format("open link {}: this run has no platform to open it", url));
  }
}

float MenuUI::sensitivityRange(float value) const {
  // NaN and infinity become the default of 12.5. Without a slider there is no upper limit, and
  // only negative values are raised to 0. The slider's ends are sorted first because std::clamp is
  // undefined when its low bound is above its high one.
  if (!std::isfinite(value)) return kDefaultSensitivity;
  if (!senSlider) return std::max(value, 0.f);
  return std::clamp(value, std::min(senSlider->minValue, senSlider->maxValue),
                    std::max(senSlider->minValue, senSlider->maxValue));
}

void MenuUI::LoadSettings() {
  gx::Prefs& prefs = runtime().prefs();
  const int memory = runtime().device().memoryMb;
  // With nothing stored the device's memory decides: 2000 MB gives 1, 3000 gives 2 and 6000 gives
  // 3.
  int quality = prefs.getInt(MyPlayerPrefs::Quality, MyPlayerPrefs::QualityDefault(memory));
  if (quality < 1 || quality > 3) {
    gx::Log::warn(fmt::format("stored quality {} is not one of 1, 2, 3; using this device's default", quality));
    quality = MyPlayerPrefs::QualityDefault(memory);
  }
  // The step is not checked here, as resolutionFor treats anything but 1 and 2 as full size.
  const int res = prefs.getInt(MyPlayerPrefs::Resolution, 2);
  const float stored = prefs.getFloat(MyPlayerPrefs::Sensitivity, kDefaultSensitivity);
  const float sns = sensitivityRange(stored);
  // NaN differs from everything, itself included, so a stored NaN is reported here too.
  if (sns != stored) gx::Log::warn(fmt::format("stored sensitivity {} is out of range; using {}", stored, sns));
  // Only a stored 1 counts as on for these three switches; any other number reads as off.
  const bool shd = prefs.getInt(MyPlayerPrefs::Shadow, MyPlayerPrefs::ShadowDefault(memory)) == 1;
  const bool fps = prefs.getInt(MyPlayerPrefs::FPS, 0) == 1;
  const bool smk = prefs.getInt(MyPlayerPrefs::SMK, 0) == 1;

  // Quality first: it switches shadows by the stored choice, which the shadow setting settles.
  SetQuality(quality);
  ApplyShadows(shd);
  ApplyResolution(res);
  ApplySensitivity(sns);
  // Applied outright rather than left to a toggle's change handler, which stays silent when
  // the scene's toggle already shows the stored state.
  ApplyFPS(fps);
  ApplySlowMoKills(smk);
  // The controls are set without notifying, since their values have just been applied and stored
  // above.
  if (shadowTGL) shadowTGL->setIsOnWithoutNotify(shd);
  if (fpsToggle) fpsToggle->setIsOnWithoutNotify(fps);
  if (SMKToggle) SMKToggle->setIsOnWithoutNotify(smk);
  if (ResSlider) ResSlider->setValueWithoutNotify(static_cast<float>(res));
  if (senSlider) senSlider->setValueWithoutNotify(sns);
}

void MenuUI::SetQuality(int level) {
  gx::Device& device = runtime().device();
  // Levels 1..3 become 6..8 on the device, while ProgressManager gets the plain level, which
  // QualityCulling switches on.
  device.qualityLevel = level + 5;
  if (qualitySelecter) qualitySelecter->transform().setLocalPosition(selecterPosition(level));
  if (auto* progress = gx::need<ProgressManager>()) progress->qualityLevel = level;
  gx::Prefs& prefs = runtime().prefs();
  prefs.setInt(MyPlayerPrefs::Quality, level);
  // A change of quality keeps the player's shadow choice. With nothing stored this falls back to
  // on, even where ShadowDefault says off, so LoadSettings has to call ApplyShadows afterwards.
  device.shadows = prefs.getInt(MyPlayerPrefs::Shadow, 1) != 0;
}

// A 3200x1440 display is first brought to 2400x1080; step 2 then gives 1800x810, step 1 gives
// 1200x540, and any other step keeps 2400x1080. Fractions of a pixel are cut off by the casts.
glm::ivec2 MenuUI::resolutionFor(glm::vec2 native, int step) {
  glm::vec2 base = native;
  // Phones with more than 1080 lines draw 1080, keeping their own shape.
  if (base.y > 1080.f) base = {base.x * 1080.f / base.y, 1080.f};
  if (step == 2) {
    base = base / 4.f * 3.f;
  } else if (step == 1) {
    base = base / 2.f;
  }
  return {static_cast<int>(base.x), static_cast<int>(base.y)};
}

void MenuUI::ApplyResolution(int step) {
  // Stored before the size is checked, so the choice is kept for a later visit even if it cannot
  // be applied now.
  runtime().prefs().setInt(MyPlayerPrefs::Resolution, step);
  const ProgressManager* progress = gx::need<ProgressManager>();
  const glm::vec2 native = progress ? progress->maxRes : glm::vec2(0.f);
  // The test is a negated list of what must hold, so NaN, which fails every comparison, also ends
  // here. So does the zero size that maxRes has until ProgressManager's onStart has filled it.
  if (!(native.x >= 1.f && native.y >= 1.f && std::isfinite(native.x) && std::isfinite(native.y))) {
    gx::Log::warn(fmt::format("resolution: the display's size is unknown ({}x{}); the screen stays as it is",
                              native.x, native.y));
    return;
  }
  runtime().device().fullScreenResolution = resolutionFor(native, step);
}

// The value is taken as it comes; LoadSettings passes it through sensitivityRange first.
void MenuUI::ApplySensitivity(float value) {
  if (auto* progress = gx::need<ProgressManager>()) progress->sensitivity = value;
  runtime().prefs().setFloat(MyPlayerPrefs::Sensitivity, value);
}

// The state comes from the toggle, so the toggle must already have changed when this runs; without
// one, nothing is applied.
void MenuUI::SetShadows() {
  if (shadowTGL) ApplyShadows(shadowTGL->isOn());
}

// Three places hold the shadow state and are kept in step here: the device draws by it, the
// preference outlasts the run, and ProgressManager carries it between scenes.
void MenuUI::ApplyShadows(bool on) {
  runtime().device().shadows = on;
  runtime().prefs().setInt(MyPlayerPrefs::Shadow, on ? 1 : 0);
  if (auto* progress = gx::need<ProgressManager>()) progress->shadowStatus = on;
}

void MenuUI::SetFPS() {
  if (fpsToggle) ApplyFPS(fpsToggle->isOn());
}

void MenuUI::ApplyFPS(bool on) {
  runtime().prefs().setInt(MyPlayerPrefs::FPS, on ? 1 : 0);
  if (auto* progress = gx::need<ProgressManager>()) progress->ShowFps = on;
}

void MenuUI::SetSlowMoKills() {
  if (SMKToggle) ApplySlowMoKills(SMKToggle->isOn());
}

void MenuUI::ApplySlowMoKills(bool on) {
  runtime().prefs().setInt(MyPlayerPrefs::SMK, on ? 1 : 0);
  if (auto* progress = gx::need<ProgressManager>()) progress->SMKs = on;
}

// The string is the operation's name and is separate from the C++ name, so a renamed method can
// keep it. Those listed take no argument; SetQuality, ApplyResolution and the others that need a
// value are not among them.
void MenuUI::defineOperations(gx::Operations<MenuUI>& ops) {
  ops.add("OpenCharSelectionMenu", &MenuUI::OpenCharSelectionMenu);
  ops.add("Play", &MenuUI::Play);
  ops.add("PlayDeer", &MenuUI::PlayDeer);
  ops.add("PlayDeerCallBack", &MenuUI::PlayDeerCallBack);
  ops.add("CloseSettings", &MenuUI::CloseSettings);
  ops.add("Exit", &MenuUI::Exit);
  ops.add("Moregame", &MenuUI::Moregame);
  ops.add("Kefu", &MenuUI::Kefu);
  ops.add("OpenTwitter", &MenuUI::OpenTwitter);
  ops.add("OpenYT", &MenuUI::OpenYT);
  ops.add("OpenInstagram", &MenuUI::OpenInstagram);
  ops.add("SetShadows", &MenuUI::SetShadows);
  ops.add("SetFPS", &MenuUI::SetFPS);
  ops.add("SetSlowMoKills", &MenuUI::SetSlowMoKills);
}
