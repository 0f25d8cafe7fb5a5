#include "game/weapons/HeldWeaponMotion.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/weapons/Weapon.h"

namespace {

// Where the weapon is at a moment of its clip, as an offset from where it rests: metres in
// the holder's axes, and Euler degrees (a negative pitch tips the muzzle up).
struct Key {
  float t;
  glm::vec3 position{0.f};
  glm::vec3 degrees{0.f};
};

constexpr Key kRifleShot[] = {{0.f}, {0.15f, {0.f, 0.006f, -0.03f}, {-3.f, 0.f, 0.f}}, {1.f}};
constexpr Key kPistolShot[] = {{0.f}, {0.12f, {0.f, 0.01f, -0.04f}, {-8.f, 0.f, 0.f}}, {1.f}};
// The kick, then the pump racked with a roll of the gun.
constexpr Key kShotgunShot[] = {{0.f},
                                {0.1f, {0.f, 0.01f, -0.07f}, {-12.f, 0.f, 0.f}},
                                {0.4f, {0.f, 0.f, -0.01f}, {-2.f, 0.f, 0.f}},
                                {0.55f, {0.f, -0.02f, -0.04f}, {3.f, 0.f, -8.f}},
                                {0.8f},
                                {1.f}};
constexpr Key kLauncherShot[] = {{0.f}, {0.1f, {0.f, 0.01f, -0.09f}, {-7.f, 0.f, 0.f}}, {1.f}};
// Straight out: the blow lands along the weapon's forward at the clip's midpoint.
constexpr Key kPunch[] = {{0.f}, {0.5f, {-0.03f, 0.04f, 0.18f}}, {1.f}};
// Wind up, throw (the grenade leaves at 0.45, level), fall away out of view, and come back up
// with the next one.
constexpr Key kThrow[] = {{0.f},
                          {0.3f, {0.f, 0.06f, -0.08f}, {-20.f, 0.f, 0.f}},
                          {0.4f, {0.f, 0.04f, 0.12f}},
                          {0.5f, {0.f, 0.04f, 0.18f}},
                          {0.8f, {0.f, -0.3f, 0.f}, {30.f, 0.f, 0.f}},
                          {0.9f, {0.f, -0.3f, 0.f}, {30.f, 0.f, 0.f}},
                          {1.f}};
constexpr Key kReload[] = {{0.f},
                           {0.25f, {0.f, -0.1f, -0.02f}, {20.f, 0.f, 25.f}},
                           {0.75f, {0.f, -0.1f, -0.02f}, {20.f, 0.f, 25.f}},
                           {1.f}};

std::span<const Key> shotKeys(WeaponType type) {
  switch (type) {
    case WeaponType::Rifle: return kRifleShot;
    case WeaponType::ShotGun: return kShotgunShot;
    case WeaponType::Hand: return kPunch;
    case WeaponType::Pistol: return kPistolShot;
    case WeaponType::Grenade: return kThrow;
    case WeaponType::launcher: return kLauncherShot;
  }
  return kPistolShot;
}

float ease(float x) { return x * x * (3.f - 2.f * x); }

Key at(std::span<const Key> keys, float t) {
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].t) continue;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float f = ease(std::clamp((t - a.t) / std::max(b.t - a.t, 1e-4f), 0.f, 1.f));
    return {t, glm::mix(a.position, b.position, f), glm::mix(a.degrees, b.degrees, f)};
  }
  return {t};
}

}  // namespace

void HeldWeaponMotion::onCreate() {
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
}

void HeldWeaponMotion::onEnable() { raised_ = 0.f; }

void HeldWeaponMotion::onAfterFrame() {
  const Weapon* gun = object().get<Weapon>();
  Key pose{0.f};
  if (const gx::Animator* anim = gun ? gun->anim.get() : nullptr) {
    // A cross-fade into a clip counts as its start.
    const bool fading = anim->inTransition();
    const std::string_view state = fading ? anim->nextStateName() : anim->currentStateName();
    const float t = fading ? 0.f : std::clamp(static_cast<float>(anim->normalizedTime()), 0.f, 1.f);
    if (state == "Shoot") pose = at(shotKeys(gun->type), t);
    if (state == "Reload") pose = at(kReload, t);
  }
  raised_ = std::min(1.f, raised_ + runtime().time().deltaTime() / kRaiseSeconds);
  const float down = 1.f - ease(raised_);
  pose.position.y -= kRaiseDrop * down;
  pose.degrees.x += kRaiseTilt * down;
  transform().setLocalPosition(restPosition_ + pose.position);
  transform().setLocalRotation(restRotation_ * gx::math::euler(pose.degrees));
}
