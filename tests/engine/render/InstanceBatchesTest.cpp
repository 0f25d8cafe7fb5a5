#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/InstanceBatches.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneTestContext.h"

namespace {

struct Row {
  gx::test::SceneTestContext ctx;
  std::shared_ptr<gx::Mesh> near = gx::Mesh::sphere(0.5f, 24, 16);
  std::shared_ptr<gx::Mesh> far = gx::Mesh::sphere(0.5f, 6, 4);
  std::shared_ptr<gx::Mesh> box = gx::Mesh::box();
  std::vector<gx::MeshRenderer*> renderers;

  gx::MeshRenderer& place(const std::string& name, float z, bool withFar) {
    gx::Object& o = ctx.world().create(name);
    o.transform().setPosition({0.f, 0.f, z});
    auto& r = o.add<gx::MeshRenderer>(withFar ? near : box, nullptr);
    if (withFar) r.farMeshes = {{far, 40.f}};
    renderers.push_back(&r);
    return r;
  }
};

}  // namespace

TEST(InstanceBatches, AFarMeshTakesOverAtItsDistanceAndTheNearestBatchComesFirst) {
  Row row;
  // Given in the order no draw should follow: far things first.
  row.place("TreeFarAway", 90.f, true);
  row.place("TreeAtTheEdge", 40.6f, true);  // its centre is 40.6 m off: far already
  row.place("TreeClose", 39.f, true);
  row.place("CrateFarAway", 200.f, false);  // no far mesh: the one it has, at any distance
  row.place("CrateHere", 3.f, false);
  gx::InstanceBatches batches;
  batches.build(row.renderers, {}, glm::vec3(0.f));

  struct Expected {
    const gx::Mesh* mesh;
    uint32_t count;
    float nearest;
  };
  const std::vector<Expected> expected = {
      {row.box.get(), 2, 2.5f}, {row.near.get(), 1, 38.5f}, {row.far.get(), 2, 40.1f}};
  ASSERT_EQ(batches.batches().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& b = batches.batches()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(b.mesh->get(), expected[i].mesh);
    EXPECT_EQ(b.count, expected[i].count);
    EXPECT_NEAR(b.nearest, expected[i].nearest, 1e-3f);
  }
  // Each instance is drawn where its own renderer stands, whichever mesh it wears.
  const auto& farBatch = batches.batches()[2];
  std::vector<float> zs;
  for (uint32_t k = 0; k < farBatch.count; ++k) zs.push_back(batches.instances()[farBatch.start + k].model[3].z);
  std::sort(zs.begin(), zs.end());
  EXPECT_EQ(zs, (std::vector<float>{40.6f, 90.f}));

  // From among them every tree is within 40 m and wears its full mesh again.
  batches.build(row.renderers, {}, glm::vec3(0.f, 0.f, 60.f));
  std::vector<std::pair<const gx::Mesh*, uint32_t>> drawn;
  for (const auto& b : batches.batches()) drawn.emplace_back(b.mesh->get(), b.count);
  EXPECT_EQ(drawn, (std::vector<std::pair<const gx::Mesh*, uint32_t>>{{row.near.get(), 3}, {row.box.get(), 2}}));
}

TEST(InstanceBatches, TheShadowPassDrawsAShadowMeshWhereThereIsOneAndOnlyThere) {
  Row row;
  gx::MeshRenderer& facades = row.place("Facades", 10.f, false);
  auto roofs = gx::Mesh::box();
  facades.shadowMesh = roofs;
  row.place("TreeFarAway", 90.f, true);
  row.place("CrateHere", 3.f, false);

  auto meshes = [&](gx::InstanceBatches::Pass pass) {
    gx::InstanceBatches batches;
    batches.build(row.renderers, {}, glm::vec3(0.f), pass);
    std::vector<std::pair<const gx::Mesh*, uint32_t>> drawn;
    for (const auto& b : batches.batches()) drawn.emplace_back(b.mesh->get(), b.count);
    return drawn;
  };
  using Drawn = std::vector<std::pair<const gx::Mesh*, uint32_t>>;
  // On screen the facade wears its own mesh, batched with the crate's.
  EXPECT_EQ(meshes(gx::InstanceBatches::Pass::Scene), (Drawn{{row.box.get(), 2}, {row.far.get(), 1}}));
  // In the sun's map its roofs stand in; the others keep the mesh their distance picks.
  EXPECT_EQ(meshes(gx::InstanceBatches::Pass::Shadow),
            (Drawn{{row.box.get(), 1}, {roofs.get(), 1}, {row.far.get(), 1}}));
}

TEST(InstanceBatches, EachLevelOfDetailTakesOverAtItsDistance) {
  Row row;
  gx::MeshRenderer& tree = row.place("Tree", 0.f, true);
  auto plainest = gx::Mesh::box();
  tree.farMeshes.push_back({plainest, 80.f});
  const gx::MeshRenderer& crate = row.place("Crate", 0.f, false);
  struct Case {
    float distance;
    const gx::Mesh* tree;
  };
  const Case cases[] = {{0.f, row.near.get()},   {39.9f, row.near.get()}, {40.f, row.far.get()},
                        {79.9f, row.far.get()},  {80.f, plainest.get()},  {900.f, plainest.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(tree.meshAt(c.distance).get(), c.tree);
    EXPECT_EQ(crate.meshAt(c.distance).get(), row.box.get());
  }
}

TEST(InstanceBatches, InstancesComeNearestFirstAndTheBackdropAfterEverything) {
  Row row;
  // A ground under everything, nearer the eye than anything on it, and boxes placed far
  // to near.
  gx::MeshRenderer& ground = row.place("Ground", 0.f, false);
  ground.mesh = gx::Mesh::plane({400.f, 400.f});
  ground.backdrop = true;
  for (float z : {30.f, 5.f, 60.f, 12.f}) row.place("Box", z, false);
  row.place("TreeFarAway", 90.f, true);

  gx::InstanceBatches batches;
  batches.build(row.renderers, {}, glm::vec3(0.f, 1.7f, 0.f));
  ASSERT_EQ(batches.batches().size(), 3u);
  const auto& boxes = batches.batches()[0];
  EXPECT_EQ(boxes.mesh->get(), row.box.get());
  std::vector<float> zs;
  for (uint32_t k = 0; k < boxes.count; ++k) zs.push_back(batches.instances()[boxes.start + k].model[3].z);
  EXPECT_EQ(zs, (std::vector<float>{5.f, 12.f, 30.f, 60.f}));
  // The batch's box takes in every member: the view's test against the shadow map's reach
  // goes by it.
  EXPECT_NEAR(boxes.box.min.z, 4.5f, 1e-4f);
  EXPECT_NEAR(boxes.box.max.z, 60.5f, 1e-4f);
  EXPECT_EQ(batches.batches()[1].mesh->get(), row.far.get());
  EXPECT_EQ(batches.batches()[2].first, &ground);
}
