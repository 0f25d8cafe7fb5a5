#include "game/economy/AutoSave.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/economy/Inventory.h"
#include "game/player/PlayerController.h"
#include "game/startup/MyPlayerPrefs.h"

namespace {

// Dead, or on the game-over screen after it: what a save would keep then is what the revival
// or the restart decides, not this.
bool playerDown(gx::World& world) {
  const gx::Object* player = world.findWithTag("Player");
  const PlayerController* pc = player ? player->get<PlayerController>() : nullptr;
  return pc && !pc->IsAlive;
}

}  // namespace

bool AutoSave::on() const { return runtime().prefs().getInt(MyPlayerPrefs::AutoSave, 0) == 1; }

void AutoSave::onCreate() { Instance = *this; }

void AutoSave::onStart() {
  if (!inventory) inventory = gx::need<Inventory>();
  // The last save on quitting runs before any object of the scene goes, so the bank and the
  // weapons it reads are still there.
  quitHook_ = runtime().addQuitHook([this] {
    if (on()) save("the game quits");
  });
}

void AutoSave::onFrame() {
  if (!on()) {
    played_ = 0.0;
    return;
  }
  const bool background = runtime().device().inBackground;
  if (background && !wasInBackground_) save("the app went to the background");
  wasInBackground_ = background;
  // Minutes of play: a paused game adds none.
  if (playerDown(object().world()) || runtime().time().timeScale() <= 0.f) return;
  played_ += runtime().time().unscaledDeltaTime();
  if (played_ >= kInterval) save("a few minutes of play");
}

void AutoSave::onDestroy() {
  if (quitHook_) runtime().removeQuitHook(quitHook_);
  if (Instance == this) Instance.reset();
}

void AutoSave::save(const char* why) {
  played_ = 0.0;
  if (!inventory) {
    gx::Log::error("autosave: no inventory in this scene; nothing saved");
    return;
  }
  if (playerDown(object().world())) return;
  inventory->SaveGameAll();
  ++saves;
  gx::Log::info(fmt::format("autosave: saved ({})", why));
}
