#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include "engine/physics/RaycastHit.h"
#include "game/director/Slap.h"
#include "game/player/HeldWeapon.h"

namespace gx {
class Camera;
}  // namespace gx

class Look;
class PlayerController;
class Rocket;
class TouchControls;
class Weapon;

// The player's weapon handler on the first-person camera: the fire button, the rate of fire,
// one ray per shot and what it hits, the zoom kick and recoil, and weapon switching.
class Shooter : public gx::Component, public HeldWeapon, public Slap {
 public:
  static constexpr float kIdleTimer = 20.f;
  static constexpr float kRestFOV = 60.f;
  static constexpr float kFovEase = 15.f;
  static constexpr float kKickSeconds = 0.05f;
  static constexpr float kRecoilSeconds = 0.1f;

  gx::Ref<TouchControls> Firetouch;
  std::vector<gx::Ref<Weapon>> Guns;
  gx::Ref<Weapon> CurrentGun;
  int currGunId = 0;
  int totalGrenades = 0;
  gx::Ref<Rocket> rocket;
  uint32_t layers = ~0u;
  float tarFOV = kRestFOV;
  // The player's field of view, where the zoom kick starts and comes back to; and whether
  // shots may kick the view at all.
  float restFOV = kRestFOV;
  bool viewKick = true;
  float timer = kIdleTimer;
  gx::Ref<gx::Camera> cam;
  gx::Ref<Look> look;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void Gun();
  void Shoot();
  void SwitchWeapon(bool next);
  void SwitchAK();
  // Selects one entry directly, for the console; a locked or unknown index is refused.
  bool selectWeapon(int index);
  bool handsShown() const override;
  Held held() const override;
  bool holdsSlapRig() const override;
  bool HasSlap() const override;
  int SlapDamage() const override;
  void SetSlap(int damage, int force) override;
  // The player's weapon handler: on his first-person camera, beside his look.
  static Shooter* of(const PlayerController* player);
  gx::Sequence SetFOV();
  void LerpFOV();
  void SetEndRecoil();
  void ResetTimer();

  static void defineOperations(gx::Operations<Shooter>& ops);

 private:
  std::optional<gx::RaycastHit> castShot(glm::vec3 forward, float reach);
  void react(const gx::RaycastHit& hit, glm::vec3 forward);
  void launchRocket();
  void show(Weapon& gun, bool on);
  void select(int index);
};
