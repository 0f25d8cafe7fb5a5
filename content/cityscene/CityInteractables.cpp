#include "content/cityscene/CityInteractables.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/Interactable.h"
#include "game/world/Secret.h"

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

void CityInteractables::tv(World& world, Object& tv) {
  Object* screen = tv.child(0);
  if (!screen) {
    Log::warn("CityInteractables: the TV has no screen to switch");
    return;
  }
  auto& act = tv.add<Interactable>();
  act.Music = false;
  act.switchLight = true;
  act.thingToSwitch = *screen;
  act.voices = {sound("sounds/light_switch.wav")};
  // A shot or a punch at the glass lands on this panel, just proud of the set, which is
  // what the cassette touches.
  Object& glass = world.create("Switch", &tv);
  glass.setTag("Act");
  glass.setLayer(tv.layer());
  auto& box = glass.add<BoxCollider>();
  box.setSize({0.9f, 0.6f, 0.04f});
  box.setCenter({0.f, 0.42f, 0.27f});
}

void CityInteractables::cassette(Object& cassette) {
  cassette.add<Secret>();
  // Wider than the tape itself, so bringing it up against the set is enough.
  auto& near = cassette.add<SphereCollider>();
  near.setRadius(0.3f);
  near.setIsTrigger(true);
}

}  // namespace gx
