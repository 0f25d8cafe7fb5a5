/*
 * Checks how the weapon in hand moves relative to the view: up into place when picked, back on a
 * shot, and forward-facing when a punch lands or a grenade leaves. Poses are sampled at chosen
 * moments, so the time simulated before each reading matters.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

Shooter& shooterOf(OnFootFixture&) { return *Shooter::of(GameManager::Instance->player.get()); }

TEST(HeldWeaponMotion, APickedGunRisesIntoPlaceKicksOnAShotAndSettlesBack) {
  OnFootFixture f;
  Shooter& s = shooterOf(f);
  ASSERT_TRUE(s.selectWeapon(static_cast<int>(WeaponType::Pistol)));
  gx::Transform& gun = s.CurrentGun->transform();
  f.ctx.frames(1);
  // Read after a single frame, while the gun is still low; the resting pose is read half a second
  // later.
  const glm::vec3 firstFrame = gun.localPosition();
  f.ctx.simulate(0.5);
  const glm::vec3 rest = gun.localPosition();
  EXPECT_LT(firstFrame.y, rest.y - 0.1f) << "it comes up from below the view";

  s.Shoot();
  f.ctx.frames(2);
  EXPECT_LT(gun.localPosition().z, rest.z - 0.01f) << "the shot kicks it back";
  f.ctx.simulate(0.5);
  EXPECT_NEAR(glm::distance(gun.localPosition(), rest), 0.f, 1e-4f);
  EXPECT_NEAR(glm::dot(gun.forward(), s.transform().forward()), 1.f, 1e-4f);
}

// The punch lands and the grenade leaves along the weapon's forward: at those moments of
// their clips the hands must point where the player looks.
TEST(HeldWeaponMotion, FistsAndGrenadeFaceTheViewWhenTheBlowLandsOrTheGrenadeLeaves) {
  struct Case {
    WeaponType type;
    double moment;
  };
  // Seconds after Shoot: 0.225 for the punch, halfway through 0.45, and 0.45 for the grenade.
  for (const Case c : {Case{WeaponType::Hand, 0.5 * 0.45}, Case{WeaponType::Grenade, 0.45}}) {
    OnFootFixture f;
    Shooter& s = shooterOf(f);
    ASSERT_TRUE(s.selectWeapon(static_cast<int>(c.type)));
    // Lets the weapon settle first, so that what is measured is the strike and not the rise into
    // place.
    f.ctx.simulate(0.5);
    s.Shoot();
    f.ctx.simulate(c.moment);
    // Both are unit vectors, so 0.999 allows about 2.6 degrees between them.
    EXPECT_GT(glm::dot(s.CurrentGun->transform().forward(), s.transform().forward()), 0.999f)
        << static_cast<int>(c.type);
  }
}

}  // namespace
