/*
 * Registers console commands that drive scene loading and progress, and state sections that report
 * the loading screen, menu and progress as JSON. Each handler looks its objects up when it is
 * called, so all can be registered before a scene has built them. Commands check the argument
 * count and the objects they need before acting, and answer with a failure text instead of going
 * on. State sections only read, and give null or false when their object is absent.
 */
#include "game/startup/StartupCommands.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/CommandArgs.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/startup/Loader.h"
#include "game/startup/MenuUI.h"
#include "game/startup/ProgressManager.h"

// The handlers that capture rt hold it by reference, so the runtime has to outlive the console
// entries made here.
void registerStartupCommands(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.add("loader", "SCENE DELAY", [&rt](const gx::Console::Args& a) {
    // The count is checked before a[0] and a[1] are touched; the later checks all come before
    // StartLoading, so a refused command starts nothing.
    if (a.size() != 2) return gx::CommandResult::fail("usage: loader SCENE DELAY");
    // The command answers for a missing loading screen itself, in any scene.
    Loader* loader = gx::maybe<Loader>();
    if (!loader) return gx::CommandResult::fail("there is no loading screen in this run");
    const int scene = gx::CommandArgs::integer(a[0], "SCENE", 0, 1000);
    const int delay = gx::CommandArgs::integer(a[1], "DELAY", 0, 3600);
    // A number within 0 to 1000 may still name no scene, so the range check above is not enough.
    if (!rt.scenes().defined(scene)) return gx::CommandResult::fail("there is no scene " + a[0]);
    loader->StartLoading(scene, delay);
    return gx::CommandResult::done();
  });
  // Scene 2 or 3 opened before the boot scene has built the run-wide object would run
  // without progress, loading screen or revival; a player can never get there that way.
  c.extend("scene", "N (after the boot scene)", [](const gx::Console::Args& a) -> std::optional<gx::CommandResult> {
    // Returning nullopt raises no objection here: that covers scene 0, a wrong argument count, and
    // every call once ProgressManager exists. The size test has to come before a[0] is read.
    if (gx::maybe<ProgressManager>() || a.size() != 1 || a[0] == "0") return std::nullopt;
    return gx::CommandResult::fail(
        "scene: the boot scene has not run yet (no ProgressManager or loading screen); let the game boot "
        "(`wait 1.5` reaches the menu), then `progress game` for the city or `progress deer` for deer mode");
  });
  c.add("progress", "menu|game|deer|restart", [](const gx::Console::Args& a) {
    ProgressManager* pm = gx::maybe<ProgressManager>();
    // Loader is required too, although only pm is called here.
    if (!pm || !gx::maybe<Loader>()) return gx::CommandResult::fail("the boot scene has not run");
    if (a.size() != 1) return gx::CommandResult::fail("usage: progress menu|game|deer|restart");
    if (a[0] == "menu") {
      pm->LoadMenuScene();
    } else if (a[0] == "game") {
      pm->LoadGameScene();
    } else if (a[0] == "deer") {
      pm->LoadGameSceneDeer();
    } else if (a[0] == "restart") {
      pm->Restart();
    } else {
      return gx::CommandResult::fail("usage: progress menu|game|deer|restart");
    }
    return gx::CommandResult::done();
  });
  c.addState("loading", [] {
    const Loader* loader = gx::need<Loader>();
    return loader ? loader->IsLoading : false;
  });
  c.addState("loader", []() -> nlohmann::json {
    Loader* l = gx::need<Loader>();
    if (!l) return nullptr;
    // Each reference is tested before use: without a source the volume reads 0 and musicPlaying
    // false, and a missing background or tovo becomes null.
    return {{"opacity", l->group},
            {"musicVolume", l->aud ? l->aud->volume : 0.f},
            {"musicPlaying", l->aud && l->aud->isPlaying()},
            {"background", l->backG ? nlohmann::json(l->backG->name()) : nullptr},
            {"tovo", l->tovo ? nlohmann::json(l->tovo->name()) : nullptr}};
  });
  c.addState("menu", [&rt]() -> nlohmann::json {
    MenuUI* m = rt.world().findComponent<MenuUI>();
    if (!m) return nullptr;
    auto shown = [](const gx::Ref<gx::Object>& o) { return o && o->activeInHierarchy(); };
    // The unlocked text wins if both are showing; an empty label means neither is.
    const char* deer = shown(m->UnlockText) ? "unlocked" : shown(m->lockText) ? "locked" : "";
    // Without a selector the position reads 0, 0, 0, the same as for one standing at its parent's
    // origin.
    const glm::vec3 at = m->qualitySelecter ? m->qualitySelecter->transform().localPosition() : glm::vec3(0.f);
    return {{"settingsShown", m->settingsShown()},
            {"characterScreen", shown(m->CharacterScreen)},
            {"deerLabel", deer},
            {"background", m->background ? nlohmann::json(m->background->name()) : nullptr},
            {"qualitySelecter", {at.x, at.y, at.z}}};
  });
  c.addState("progress", []() -> nlohmann::json {
    ProgressManager* p = gx::need<ProgressManager>();
    if (!p) return nullptr;
    return {{"deaths", p->deaths},   {"sensitivity", p->sensitivity}, {"qualityLevel", p->qualityLevel},
            {"ShowFps", p->ShowFps}, {"SMKs", p->SMKs},               {"maxRes", {p->maxRes.x, p->maxRes.y}},
            {"shadowStatus", p->shadowStatus}};
  });
}
