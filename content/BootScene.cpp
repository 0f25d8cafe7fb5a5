/*
 * Builds the boot object in a single step: progress, music, loader, loading pictures and the
 * overlays all hang from it. The pictures are created bare here and registered with the loader,
 * then get their rectangles and images from dressLoadingScreen.
 */
#include "content/BootScene.h"

#include <fmt/format.h>

#include "content/BootScreens.h"
#include "content/DebugOverlay.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/startup/DDOL.h"
#include "game/startup/Loader.h"
#include "game/startup/ProgressManager.h"

void buildBootScene(gx::SceneBuild& build) {
  build.step([](gx::World& world) {
    gx::Object& boot = world.create("ProgressManager");
    boot.add<ProgressManager>();
    // Looped and silent until a load fades it in.
    auto& music = boot.add<gx::AudioSource>();
    music.clip = gx::AudioClip::load(gx::contentFile("sounds/loading_music_loop.wav"));
    music.loop = true;
    music.volume = 0.f;
    Loader& loader = boot.add<Loader>();
    boot.add<DDOL>();

    // The loading screen's pictures: three city backdrops and three portraits of the
    // character, all hidden until a load picks one of each.
    gx::Object& screen = world.create("LoadingScreen", &boot);
    for (int i = 1; i <= 3; ++i) {
      gx::Object& back = world.create(fmt::format("Background{}", i), &screen);
      // Hidden before the loader gets it, so no picture shows until one is picked.
      back.setActive(false);
      loader.backgrounds.emplace_back(back);
      gx::Object& tovo = world.create(fmt::format("Tovo{}", i), &screen);
      tovo.transform().setLocalPosition({-265.f, -60.f, 0.f});
      tovo.setActive(false);
      loader.tovos.emplace_back(tovo);
    }
    gx::Object& icon = world.create("LoadingIcon", &screen);
    icon.transform().setLocalPosition({860.f, -440.f, 0.f});
    loader.loadingIcon = icon;
    loader.backR = {0.f, 0.f, 1.5f};
    // Must follow the loops and the icon above: it walks the loader's lists and reads its icon, so
    // anything registered later would stay without a rectangle or picture.
    dressLoadingScreen(world, screen, loader);
    // Both overlays are parented to the boot object rather than the loading screen, so the
    // screen's fade group does not sit above them.
    buildHostOverlay(world, boot);
    DebugOverlay::build(world, boot);
  });
}
