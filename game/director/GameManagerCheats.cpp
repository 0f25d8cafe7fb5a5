// The director's cheats: each toggle reads the world's current value and flips it.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/director/DirectorHud.h"
#include "game/director/GameManager.h"
#include "game/director/Population.h"
#include "game/director/Slap.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"

namespace {

// The normal values double as the switch's memory: gravity, speed and slap count as normal only
// when exactly equal to them. A scene starting with another value would have its first toggle set
// the normal one and report off.
constexpr float kNormalGravity = -9.81f;
constexpr float kLowGravity = -2.f;
constexpr float kWalkSpeed = 9.f;
constexpr float kSuperSpeed = 27.f;
constexpr int kSlapDamage = 20, kSlapForce = 100;
constexpr int kSuperSlapDamage = 200, kSuperSlapForce = 1000;

void say(bool on) {
  if (auto* hud = gx::need<DirectorHud>()) hud->ShowOtherMessage(gx::text(on ? "cheats.On" : "cheats.Off"));
}

gx::Object* firstLivePedestrian() {
  const Population* people = gx::need<Population>();
  return people ? people->FirstLivePerson() : nullptr;
}

}  // namespace

void GameManager::ActivateCheat(int number) {
  switch (number) {
    case 0: say(LowGravity()); return;
    case 1: say(ScalePlayer(0.5f)); return;
    case 2: say(ScalePlayer(3.f)); return;
    case 3: say(SuperSpeed()); return;
    case 4: say(SuperSlap()); return;
    case 5:
    case 6:
      // Asked beforehand because ScaleAIPeople returns false both for an empty street and for a
      // return to normal size.
      if (!firstLivePedestrian()) {
        gx::Log::info("GameManager: nobody about to resize; the cheat does nothing");
        return;
      }
      say(ScaleAIPeople(number == 5 ? 3.f : 0.4f));
      return;
    case 7: {
      // Only a car that really comes is announced.
      const bool known = garageCars.size() > static_cast<size_t>(kCheatCar) && garageCars[kCheatCar];
      // Called even when the car is known to be missing, since SpawnCar logs the reason.
      SpawnCar(kCheatCar);
      if (known && player) say(true);
      return;
    }
    default: say(false); return;
  }
}

// False means gravity is back to normal, or that there is no physics to change.
bool GameManager::LowGravity() {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  if (!physics) return false;
  const bool on = physics->gravity().y == kNormalGravity;
  physics->setGravity({0.f, on ? kLowGravity : kNormalGravity, 0.f});
  return on;
}

bool GameManager::ScalePlayer(float scale) {
  if (!player) return false;
  gx::Transform& t = player->transform();
  const float before = t.localScale().y;
  // The two size cheats replace each other: at 0.5, asking for 3 goes straight to 3 and reports
  // on. Asking for the current size returns to 1.
  const bool on = before != scale;
  const float after = on ? scale : 1.f;
  t.setLocalScale(glm::vec3(after));
  // The capsule walks at the body's size, feet where they stood.
  if (gx::CharacterMotor* motor = player->controller.get(); motor && before > 0.f) {
    // Dividing by the old scale first gives the height at size 1. A capsule 2 high at scale 1
    // becomes 1 high at 0.5, and its centre moves by 0.5 * (1 - 2) = -0.5, which keeps the feet in
    // place. The shift reads the old height, so it must come before setHeight.
    const float height = motor->height() / before * after;
    t.setPosition(t.position() + glm::vec3(0.f, 0.5f * (height - motor->height()), 0.f));
    motor->setRadius(motor->radius() / before * after);
    motor->setHeight(height);
  }
  return on;
}

bool GameManager::SuperSpeed() {
  gx::CharacterMotor* motor = player ? player->controller.get() : nullptr;
  if (!motor) return false;
  const bool on = motor->walkSpeed() == kWalkSpeed;
  motor->setWalkSpeed(on ? kSuperSpeed : kWalkSpeed);
  return on;
}

bool GameManager::SuperSlap() {
  // The weapons are on the player's first-person camera, where he looks from.
  Slap* slap = player && player->look ? player->look->object().get<Slap>() : nullptr;
  // Without a slap to strengthen, nothing changes and the cheat reports off.
  if (!slap || !slap->HasSlap()) return false;
  const bool on = slap->SlapDamage() == kSlapDamage;
  slap->SetSlap(on ? kSuperSlapDamage : kSlapDamage, on ? kSuperSlapForce : kSlapForce);
  return on;
}

bool GameManager::ScaleAIPeople(float scale) {
  gx::Object* first = firstLivePedestrian();
  if (!first) return false;
  // One pedestrian's height decides for the whole crowd, so people of mixed sizes end up at a
  // single scale.
  const bool on = first->transform().localScale().y != scale;
  // A pedestrian was found, so the population is there.
  gx::need<Population>()->ScalePeople(on ? scale : 1.f);
  return on;
}

void GameManager::GrabIt(bool on) {
  if (!player) return;
  if (on) {
    player->Grab();
  } else {
    player->Drop();
  }
}
