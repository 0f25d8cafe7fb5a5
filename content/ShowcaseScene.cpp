/*
 * Adds a caption, looping music and a repeating blast to the render sandbox, and registers the
 * console command that loads the result. The blast object carries the director together with what
 * it drives: the audio source and particle systems, with the smoke on a child. The director starts
 * its repeat by operation name, so that name must be registered first.
 */
#include "content/ShowcaseScene.h"

#include "content/UiElements.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSandbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TextTable.h"

namespace {

constexpr int kShowcaseScene = 920;
constexpr float kBoomEvery = 3.f;

}  // namespace

void ShowcaseDirector::defineOperations(gx::Operations<ShowcaseDirector>& ops) {
  ops.add("Boom", &ShowcaseDirector::Boom);
}

void ShowcaseDirector::onStart() {
  // The yard's camera hears as well as sees.
  if (gx::Object* eye = runtime().world().find("SandboxCamera"); eye && !eye->get<gx::AudioListener>()) {
    eye->add<gx::AudioListener>();
  }
  // The first blast comes after 1 second and the next ones 3 seconds apart. The string must equal
  // the name given in defineOperations.
  invokeRepeating("Boom", 1.f, kBoomEvery);
}

void ShowcaseDirector::Boom() {
  // The smoke hangs under the blast object so that this one search reaches it too.
  for (auto* fx : object().getAllInChildren<gx::ParticleSystem>()) fx->emit(60);
  if (auto* source = object().get<gx::AudioSource>(); source && bang) source->playOneShot(bang);
}

void buildShowcaseScene(gx::SceneBuild& build) {
  gx::buildRenderSandbox(build);
  build.step([](gx::World& world) {
    gx::Object& blast = world.create("Blast");
    blast.transform().setPosition({6.f, 0.5f, 6.f});
    blast.add<gx::ParticleSystem>(gx::ParticlePresets::explosion());
    gx::Object& smoke = world.create("Smoke", &blast);
    smoke.add<gx::ParticleSystem>(gx::ParticlePresets::smoke());
    auto& voice = blast.add<gx::AudioSource>();
    voice.spatialBlend = 1.f;
    voice.maxDistance = 80.f;
    auto& director = blast.add<ShowcaseDirector>();
    director.bang = gx::AudioClip::load(gx::contentFile("sounds/explosion.wav"));

    gx::Object& music = world.create("Music");
    auto& tune = music.add<gx::AudioSource>();
    tune.clip = gx::AudioClip::load(gx::contentFile("sounds/loading_music_loop.wav"));
    tune.loop = true;
    tune.volume = 0.4f;
    tune.playOnEnable = true;

    gx::Object& canvas = world.create("ShowcaseCanvas");
    canvas.add<gx::RectTransform>();
    canvas.add<gx::Canvas>();
    ui::label(ui::rect(world, "Caption", canvas, {0.f, -470.f}, {1600.f, 90.f}),
              gx::text("showcase.Caption"), 56.f, {1.f, 1.f, 1.f, 1.f});
  });
}

void registerShowcaseCommands(gx::Runtime& rt) {
  // A second registration on the same runtime finds the number taken and leaves the scene alone.
  if (!rt.scenes().defined(kShowcaseScene)) rt.scenes().define(kShowcaseScene, "showcase", buildShowcaseScene);
  rt.console().extend("sandbox", "show", [&rt](const gx::Console::Args& a) -> std::optional<gx::CommandResult> {
    // Anything but the single word show is declined with nullopt, not reported as an error.
    if (a.size() != 1 || a[0] != "show") return std::nullopt;
    rt.device().shadows = true;
    rt.scenes().loadNow(kShowcaseScene);
    return gx::CommandResult::done("showcase loads at the end of this frame");
  });
}
