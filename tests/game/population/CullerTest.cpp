/*
 * Checks how people shed their skeleton and animation while out of view, and how pedestrians get
 * their clothes. Street sets up a camera, an FxManager and people copied from templates, each with
 * a rig under Hips and a Body box carrying the Culler. Tests turn the camera, run a few frames so
 * that the change of view takes effect, and then read the rig, the Animator or the material of the
 * copy. Death cuts across this, since a fallen person gets the skeleton back but not the
 * animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystems.h"
#include "game/population/Culler.h"
#include "game/population/ManAI.h"
#include "game/world/FxManager.h"
#include "tests/support/SceneTestContext.h"

namespace {

// A camera at the origin looking north over a street, headless, and people built as the
// cast builds them: a rig with its meshes beside a view box that carries the Culler, all on
// materials every copy shares.
struct Street {
  Street() {
    ctx.rt().addSystem<gx::AnimationSystem>(ctx.rt());
    gx::addRenderer(ctx.rt());
    gx::World& w = ctx.world();
    w.create("Player").setTag("Player");
    eye = &w.create("Eye");
    eye->add<gx::Camera>();
    w.promised().promise<FxManager>();
    fx = &w.create("Fx").add<FxManager>();
  }

  // Each call makes a fresh template and returns a copy of it. The Culler and the ManAI point at
  // the same Hips, so culling and dying act on one skeleton, and the helpers below rely on the
  // copy's rig being its own Hips.
  gx::Object& person(bool officer, glm::vec3 at, bool ragdoll = false) {
    gx::World& w = ctx.world();
    gx::Object& t = w.createTemplate(officer ? "popo" : "man");
    ManAI& man = t.add<ManAI>();
    man.IsPolice = officer;
    t.add<gx::Animator>();
    gx::Object& hips = w.create("Hips", &t);
    // Every person starts on this one cloth material, so a change of clothes written straight into
    // it would show on the whole crowd.
    hips.add<gx::MeshRenderer>(gx::Mesh::box(), cloth);
    if (ragdoll) {
      hips.add<gx::BoxCollider>();
      hips.add<gx::RigidBody>();
      t.add<gx::Ragdoll>();
    }
    gx::Object& box = w.create("Body", &t);
    box.add<gx::MeshRenderer>(gx::Mesh::box(glm::vec3(2.f)), plain);
    box.add<Culler>().root = hips;
    man.rig = hips;
    return w.instantiate(t, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  }

  void look(float yaw) { eye->transform().setEulerAngles({0.f, yaw, 0.f}); }

  gx::test::SceneTestContext ctx;
  gx::Object* eye = nullptr;
  FxManager* fx = nullptr;
  std::shared_ptr<gx::Material> cloth = std::make_shared<gx::Material>(glm::vec4(1.f));
  std::shared_ptr<gx::Material> plain = std::make_shared<gx::Material>(glm::vec4(1.f));
};

bool rigOn(const gx::Object& p) { return p.get<ManAI>()->rig->activeSelf(); }
bool animating(const gx::Object& p) { return p.get<gx::Animator>()->enabled(); }
const gx::Material& clothOf(const gx::Object& p) { return *p.findChild("Hips")->get<gx::MeshRenderer>()->material; }

TEST(Culler, UnseenPeopleDropTheirSkeletonAndWalkersTheirAnimationUntilSeenAgain) {
  Street s;
  gx::Object& walker = s.person(false, {0.f, 0.f, 10.f});
  gx::Object& officer = s.person(true, {3.f, 0.f, 10.f});
  gx::Object& fallen = s.person(false, {-3.f, 0.f, 10.f});
  gx::Object& behind = s.person(false, {0.f, 0.f, -10.f});
  s.ctx.frames(3);
  EXPECT_TRUE(rigOn(walker) && animating(walker));
  EXPECT_FALSE(rigOn(behind) || animating(behind)) << "never seen since it appeared";
  fallen.get<ManAI>()->Die({}, false, false);
  // The ragdoll rolls off; the view box keeps round it rather than where the feet were.
  fallen.findChild("Hips")->transform().setPosition({-6.f, 0.2f, 12.f});
  s.ctx.frames(1);
  // The box sits 1 m below the hips: they were put at height 0.2, and 0.2 - 1 gives -0.8.
  EXPECT_EQ(fallen.findChild("Body")->transform().position(), glm::vec3(-6.f, -0.8f, 12.f));

  s.look(180.f);
  s.ctx.frames(2);
  EXPECT_FALSE(rigOn(walker) || animating(walker));
  EXPECT_FALSE(rigOn(officer));
  EXPECT_TRUE(animating(officer)) << "an officer's clips strike and shoot out of sight too";
  EXPECT_FALSE(rigOn(fallen));
  EXPECT_TRUE(rigOn(behind) && animating(behind));
  // Switched off by distance while seen, and back on out of sight.
  behind.setActive(false);
  // The camera turns while this person is inactive, so the last thing it knew was being seen. Once
  // back on, it has to find out that it is unseen and drop the rig, not keep the old state.
  s.look(0.f);
  s.ctx.frames(1);
  behind.setActive(true);
  s.ctx.frames(2);
  EXPECT_FALSE(rigOn(behind));

  s.ctx.frames(2);
  EXPECT_TRUE(rigOn(walker) && animating(walker));
  EXPECT_TRUE(rigOn(officer) && animating(officer));
  EXPECT_TRUE(rigOn(fallen));
  EXPECT_FALSE(animating(fallen)) << "a body is never posed again";
}

TEST(Culler, APersonKilledUnseenFallsWithItsSkeletonBackOnAndTakesTheBlow) {
  Street s;
  s.ctx.rt().addSystem<gx::PhysicsWorld>(s.ctx.rt());
  // Stands behind the camera, so the rig and the rigid body on it are switched off when the blow
  // comes.
  gx::Object& behind = s.person(false, {0.f, 0.f, -10.f}, true);
  s.ctx.frames(3);
  ASSERT_FALSE(rigOn(behind));
  behind.get<ManAI>()->Die({0.f, 0.f, -50.f}, true, false);
  // No frame runs between the death and these checks, so Die itself must bring the skeleton back
  // before it pushes the body. A push along -z has to show as a negative z velocity.
  EXPECT_TRUE(rigOn(behind));
  const gx::RigidBody& hips = *behind.findChild("Hips")->get<gx::RigidBody>();
  EXPECT_FALSE(hips.isKinematic());
  EXPECT_LT(hips.velocity().z, 0.f) << "the death blow reached the body";
}

TEST(Culler, EachPedestrianWearsASuitOnItsOwnMaterialsAndOfficersKeepTheUniform) {
  Street s;
  const auto red = std::make_shared<const gx::Image>(glm::ivec2(2, 2), glm::vec4(1.f, 0.f, 0.f, 1.f));
  const auto blue = std::make_shared<const gx::Image>(glm::ivec2(2, 2), glm::vec4(0.f, 0.f, 1.f, 1.f));
  s.fx->clotheTextures = {red, blue};
  std::vector<gx::Object*> crowd;
  // Twelve people make it very unlikely that all draw the same suit: with an even choice between
  // two, the odds are 2 in 4096.
  for (int k = 0; k < 12; ++k) crowd.push_back(&s.person(false, {static_cast<float>(k), 0.f, 10.f}));
  gx::Object& officer = s.person(true, {0.f, 0.f, 12.f});
  s.ctx.frames(1);

  // Textures are compared by address, so the set must hold exactly the two images given to the
  // FxManager, and a bare pedestrian would add a null.
  std::set<const gx::Image*> worn;
  for (gx::Object* p : crowd) worn.insert(clothOf(*p).mainTexture().get());
  EXPECT_EQ(worn, (std::set<const gx::Image*>{red.get(), blue.get()}));
  EXPECT_EQ(s.cloth->mainTexture(), nullptr) << "the shared material is left alone";
  EXPECT_EQ(clothOf(officer).mainTexture(), nullptr);

  // However often one person changes, the one beside it stays dressed as it was.
  const gx::Image* before = clothOf(*crowd[1]).mainTexture().get();
  Culler& first = *crowd[0]->findChild("Body")->get<Culler>();
  // With only two suits a single change might pick the same one again; eight make a real change
  // nearly certain.
  for (int k = 0; k < 8; ++k) first.ChangeClothes();
  EXPECT_EQ(clothOf(*crowd[1]).mainTexture().get(), before);
  // The two may wear the same texture, so it is the material objects that have to differ.
  EXPECT_NE(&clothOf(*crowd[0]), &clothOf(*crowd[1]));
}

}  // namespace
