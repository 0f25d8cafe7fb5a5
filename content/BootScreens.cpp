/*
 * Builds the two interfaces that hang from the boot object. The loading screen dresses objects the
 * loader already holds, while the host overlay creates its own and hands them to a
 * HostOverlayView, which fills in the texts and decides what shows. Each has its own canvas, and
 * the canvas sort orders keep the host overlay above the loading screen.
 */
#include "content/BootScreens.h"

#include <array>

#include "content/HostOverlayView.h"
#include "content/LoadingScreenArt.h"
#include "content/LoadingScreenView.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/startup/Loader.h"
#include "engine/core/TextTable.h"

namespace {

// Only the order of these matters: the host panel must stay above the loading screen, and the
// debug overlay's 300 goes above both.
constexpr int kLoadingLayer = 100;
constexpr int kHostLayer = 200;

// Dusk, noon and night over the city.
constexpr std::array<std::array<glm::vec3, 2>, 3> kSkies{{
    {glm::vec3(0.95f, 0.55f, 0.35f), glm::vec3(0.35f, 0.2f, 0.4f)},
    {glm::vec3(0.45f, 0.7f, 0.95f), glm::vec3(0.85f, 0.9f, 0.95f)},
    {glm::vec3(0.08f, 0.1f, 0.25f), glm::vec3(0.25f, 0.2f, 0.45f)},
}};
// Light against every sky, so the character reads at a glance.
constexpr std::array<glm::vec3, 3> kCharacterColours{glm::vec3(0.95f, 0.95f, 0.97f), glm::vec3(1.f, 0.84f, 0.5f),
                                                      glm::vec3(0.62f, 0.86f, 1.f)};

}  // namespace

void dressLoadingScreen(gx::World& world, gx::Object& screen, Loader& loader) {
  screen.add<gx::RectTransform>();
  screen.add<gx::Canvas>().sortOrder = kLoadingLayer;
  auto& group = screen.add<gx::CanvasGroup>();
  // Starts fully transparent; the view gets the group so that it can change the opacity of the
  // whole screen at once.
  group.alpha = 0.f;
  screen.add<LoadingScreenView>().group = group;

  // The backdrops shrink to 0.8 and turn while shown: oversized, they still fill the screen.
  for (size_t i = 0; i < loader.backgrounds.size(); ++i) {
    gx::Object& back = *loader.backgrounds[i];
    auto& r = back.add<gx::RectTransform>();
    r.anchorMin = glm::vec2(0.f);
    r.anchorMax = glm::vec2(1.f);
    // With the anchors stretched to the parent's corners, this is added to the parent's size: on
    // 1920 by 1080 the backdrop is 2520 by 1680, and at 0.8 it still measures 2016 by 1344.
    r.sizeDelta = glm::vec2(600.f);
    // The index wraps, so a fourth backdrop would reuse the first sky instead of reading past the
    // table.
    const auto& sky = kSkies[i % kSkies.size()];
    back.add<gx::UiImage>().picture = loading_art::backdrop(sky[0], sky[1], static_cast<unsigned>(i));
  }
  // Any backdrop may be picked with any portrait: the portraits go after all of them.
  gx::Object& portraits = ui::fullRect(world, "Portraits", screen);
  for (size_t i = 0; i < loader.tovos.size(); ++i) {
    gx::Object& tovo = *loader.tovos[i];
    tovo.setParent(&portraits, false);
    tovo.add<gx::RectTransform>().sizeDelta = {520.f, 780.f};
    tovo.add<gx::UiImage>().picture = loading_art::portrait(kCharacterColours[i % kCharacterColours.size()]);
  }
  // The icon is optional: without one, the rest of the screen is still built.
  if (gx::Object* icon = loader.loadingIcon.get()) {
    icon->setParent(&portraits, false);
    icon->add<gx::RectTransform>().sizeDelta = glm::vec2(120.f);
    auto& ring = icon->add<gx::UiImage>();
    ring.picture = loading_art::ring();
    ring.fill = gx::UiImage::Fill::Radial;
    ring.fillAmount = 0.75f;
  }
  ui::label(ui::rect(world, "Title", screen, {0.f, -440.f}, {900.f, 100.f}), gx::text("boot.LoadingTitle"), 64.f);
}

void buildHostOverlay(gx::World& world, gx::Object& parent) {
  gx::Object& root = world.create("HostOverlay", &parent);
  root.add<gx::RectTransform>();
  root.add<gx::Canvas>().sortOrder = kHostLayer;
  HostOverlayView& view = root.add<HostOverlayView>();
  // The button callbacks below hold this reference rather than a plain pointer, so a press after
  // the view is gone does nothing.
  gx::Ref<HostOverlayView> ref(view);

  // The veil takes every touch, so the game beneath waits for the player's choice.
  gx::Object& panel = ui::fullRect(world, "HostPanel", root);
  ui::image(panel, {0.f, 0.f, 0.f, 0.65f});
  gx::Object& window = ui::rect(world, "HostWindow", panel, {0.f, 0.f}, {1100.f, 600.f});
  ui::image(window, {0.12f, 0.14f, 0.2f, 0.96f});
  view.panel = panel;
  view.title = ui::label(ui::rect(world, "HostTitle", window, {0.f, 200.f}, {1000.f, 100.f}), "", 60.f);
  view.body = ui::label(ui::rect(world, "HostBody", window, {0.f, 50.f}, {1000.f, 180.f}), "", 40.f,
                        {0.85f, 0.87f, 0.9f, 1.f});
  // Shares its row with the buttons. The view empties this text unless a video is being watched,
  // and hides Watch and Skip while one is, so they do not cover each other.
  view.countdown = ui::label(ui::rect(world, "HostCountdown", window, {0.f, -190.f}, {400.f, 100.f}), "", 56.f,
                             {1.f, 0.85f, 0.3f, 1.f});
  auto watch = [ref] {
    if (ref) ref->watch();
  };
  auto skip = [ref] {
    if (ref) ref->skip();
  };
  // Centred 200 to either side and 320 wide, Watch and Skip span -360 to -40 and 40 to 360,
  // leaving a gap of 80 between them.
  view.watchButton = &ui::button(world, "Watch", window, {-200.f, -190.f}, {320.f, 110.f}, gx::text("host.Watch"),
                                 {0.2f, 0.65f, 0.3f, 1.f}, watch).object();
  view.skipButton = &ui::button(world, "Skip", window, {200.f, -190.f}, {320.f, 110.f}, gx::text("host.Skip"),
                                {0.4f, 0.42f, 0.46f, 1.f}, skip).object();
  // Close runs the same skip callback, so the host gets one kind of dismissal whichever button was
  // shown. It can sit in the middle because the view shows it only when Watch and Skip are hidden.
  view.closeButton = &ui::button(world, "Close", window, {0.f, -190.f}, {320.f, 110.f}, gx::text("host.Close"),
                                 {0.7f, 0.25f, 0.25f, 1.f}, skip).object();
  // Only the panel is hidden. The view sits on the root, which stays active, so it can switch the
  // panel on when the host has something to show.
  panel.setActive(false);
}
