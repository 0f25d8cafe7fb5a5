/*
 * Checks which on-screen button the Grabber offers for a tagged object in view. Each row gets a
 * new on-foot player holding one weapon and a box 4 units ahead; a quarter of a second lets the
 * probe run, then the button and inView are read. Destroying the box must clear both.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/player/Grabber.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

TEST(GrabberProbe, ShowsTheButtonForWhatIsInViewAndTheWeaponHeld) {
  struct Case {
    const char* tag;
    WeaponType held;
    // Pointer to member, so a row can name its button before the fixture that owns the UI exists.
    UIManager::Element UIManager::*button;
    bool shown;
  };
  // Grabbing needs the bare Hand, and the ammo button needs a pick-up that suits the weapon held:
  // Ammo with a pistol, Nade with a grenade.
  const Case cases[] = {
      {"Phzx", WeaponType::Hand, &UIManager::grabBtn, true},
      {"NPC", WeaponType::Hand, &UIManager::grabBtn, true},
      {"Phzx", WeaponType::Pistol, &UIManager::grabBtn, false},
      {"Ammo", WeaponType::Pistol, &UIManager::ammoButton, true},
      {"Ammo", WeaponType::Hand, &UIManager::ammoButton, false},
      {"Nade", WeaponType::Grenade, &UIManager::ammoButton, true},
      {"Nade", WeaponType::Pistol, &UIManager::ammoButton, false},
      {"Money", WeaponType::Pistol, &UIManager::moneyButton, true},
      {"HDoor", WeaponType::Pistol, &UIManager::doorBtn, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " with weapon " + std::to_string(static_cast<int>(c.held)));
    OnFootFixture f;
    Shooter& s = *Shooter::of(GameManager::Instance->player.get());
    ASSERT_TRUE(s.selectWeapon(static_cast<int>(c.held)));
    gx::Object& box = f.world().create("Thing");
    box.setTag(c.tag);
    box.transform().setPosition(s.transform().position() + glm::vec3(0.f, 0.f, 4.f));
    box.add<gx::BoxCollider>().setSize({1.f, 1.f, 1.f});
    f.ctx.simulate(0.25);
    auto* grabber = s.object().get<Grabber>();
    EXPECT_EQ(grabber->inView.get(), &box);
    EXPECT_EQ(UIManager::shown(f.ui().*c.button), c.shown);
    // Looking away clears it on the next probe.
    f.world().destroy(box);
    f.ctx.simulate(0.25);
    EXPECT_FALSE(UIManager::shown(f.ui().*c.button));
    EXPECT_FALSE(grabber->inView);
  }
}

}  // namespace
