/*
 * Carries a cassette to a TV as a player would, by grabbing, turning and walking, and checks that
 * a set tagged Tv lights its screen and uses the cassette up, while one with another tag does
 * neither. The helpers lay out the scene, and the test drives both cases through the same steps,
 * so the tag is the only difference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/hud/MissionCommands.h"
#include "game/player/Grabber.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/WeaponType.h"
#include "game/world/Secret.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// Something standing across the player's way six metres ahead, with a screen that is off.
gx::Object& set(OnFootFixture& f, const std::string& tag) {
  gx::Object& tv = f.world().create("Tv");
  tv.setTag(tag);
  tv.transform().setPosition({0.f, 0.f, 6.f});
  tv.add<gx::BoxCollider>().setSize({1.2f, 1.4f, 0.5f});
  // Lifts the 1.4 m box by half its height, so it stands from the floor at y 0 up to 1.4.
  tv.get<gx::BoxCollider>()->setCenter({0.f, 0.7f, 0.f});
  gx::Object& screen = f.world().create("Screen", &tv);
  screen.setActive(false);
  return tv;
}

// The cassette on the floor at the player's feet, as the city lays it.
gx::Object& cassette(OnFootFixture& f) {
  gx::Object& c = f.world().create("Cassette");
  c.setTag("Phzx");
  c.transform().setPosition({0.f, 0.05f, 1.8f});
  c.add<gx::BoxCollider>().setSize({0.2f, 0.03f, 0.13f});
  c.add<gx::RigidBody>().setMass(0.1f);
  auto& near = c.add<gx::SphereCollider>();
  near.setRadius(0.3f);
  near.setIsTrigger(true);
  c.add<Secret>();
  return c;
}

TEST(Secret, TheCassetteCarriedToTheTvSwitchesItOnAndIsGone) {
  struct Case {
    const char* tag;
    bool found;
  };
  for (const Case c : {Case{"Tv", true}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    // The boot scene's managers are needed here, since the found count is read from
    // ProgressManager below.
    OnFootFixture f(true);
    MissionCommands::registerAll(f.rt());
    f.ui().Tutorial->setActive(false);
    gx::Object& tv = set(f, c.tag);
    // The Ref turns empty once the cassette is destroyed, which a plain reference could not show.
    gx::Ref<gx::Object> tape(cassette(f));
    ASSERT_TRUE(Shooter::of(GameManager::Instance->player.get())->selectWeapon(static_cast<int>(WeaponType::Hand)));
    ASSERT_TRUE(f.ctx.console("face 0 0.05 1.8").ok);
    f.ctx.simulate(0.3);
    ASSERT_TRUE(UIManager::shown(f.ui().grabBtn)) << "the fists are offered the cassette";
    ASSERT_TRUE(f.ctx.console("ui tap grabBtn").ok);
    f.ctx.frames(2);
    ASSERT_TRUE(f.player().gb->IsGrabbing);

    // Turned towards the set at z 6, so that the forward axis below walks the held cassette into
    // it.
    ASSERT_TRUE(f.ctx.console("face 0 0.6 6").ok);
    f.rt().input().setAxis("Vertical", 1.f);
    f.ctx.simulate(1.5);
    f.rt().input().setAxis("Vertical", 0.f);
    f.ctx.frames(2);
    EXPECT_EQ(tv.child(0)->activeSelf(), c.found);
    EXPECT_EQ(!tape, c.found) << "the cassette is used up by the TV alone";
    EXPECT_EQ(f.player().gb->IsGrabbing, !c.found);
    EXPECT_EQ(ProgressManager::Instance->cassettesFound, c.found ? 1 : 0);
    const nlohmann::json secrets = f.rt().console().state()["secrets"];
    EXPECT_EQ(secrets["found"], c.found ? 1 : 0);
    EXPECT_EQ(secrets["hidden"], c.found ? 0 : 1);
  }
}

}  // namespace
