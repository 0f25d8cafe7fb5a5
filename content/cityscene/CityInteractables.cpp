#include "content/cityscene/CityInteractables.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/world/Interactable.h"

namespace gx {
namespace {

std::shared_ptr<AudioClip> sound(const char* file) { return AudioClip::load(contentFile(file)); }

}  // namespace

void CityInteractables::musicBox(Object& prop) {
  auto& act = prop.add<Interactable>();
  act.voices = {sound("sounds/music_jingle.wav"), sound("sounds/music_waltz.wav"), sound("sounds/music_blues.wav")};
}

void CityInteractables::lightSwitch(Object& prop, glm::vec3 light) {
  auto& act = prop.add<Interactable>();
  act.Music = false;
  act.switchLight = true;
  act.voices = {sound("sounds/light_switch.wav")};
  Object* lamp = prop.findChild("Lamp");
  if (!lamp) {
    Log::warn("CityInteractables: the light switch has no lamp to switch");
    return;
  }
  lamp->transform().setPosition(light);
  act.thingToSwitch = *lamp;
}

}  // namespace gx
