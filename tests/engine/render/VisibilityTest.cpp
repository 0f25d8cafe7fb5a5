#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/RendererGrid.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibilitySystem.h"
#include "tests/support/SceneTestContext.h"

using ::testing::ElementsAre;

namespace {

class Watcher : public gx::Component {
 public:
  explicit Watcher(std::vector<std::string>* log) : log_(log) {}
  void onBecameVisible() override { log_->push_back(object().name() + " visible"); }
  void onBecameInvisible() override { log_->push_back(object().name() + " invisible"); }

 private:
  std::vector<std::string>* log_;
};

struct Scene {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> log;

  Scene() { gx::addRenderer(ctx.rt()); }

  gx::Camera& camera(const std::string& name, glm::vec3 at, float yaw) {
    gx::Object& o = ctx.world().create(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0.f, yaw, 0.f});
    return o.add<gx::Camera>();
  }
  gx::Object& box(const std::string& name, glm::vec3 at, int layer = 0) {
    gx::Object& o = ctx.world().create(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.add<gx::MeshRenderer>(gx::Mesh::box(), nullptr);
    o.add<Watcher>(&log);
    return o;
  }
};

}  // namespace

TEST(Visibility, EventsFollowTheCameraTurningAwayAndTheCullingDistances) {
  Scene s;
  gx::Camera& cam = s.camera("Eye", {0.f, 1.f, 0.f}, 0.f);
  cam.farClip = 100.f;
  cam.layerCullDistances[15] = 30.f;
  s.box("Near", {0.f, 1.f, 10.f});
  gx::Object& walker = s.box("Walker", {0.f, 1.f, 20.f}, 15);
  s.ctx.frames(1);
  EXPECT_THAT(s.log, ElementsAre("Near visible", "Walker visible"));

  s.log.clear();
  cam.transform().setEulerAngles({0.f, 180.f, 0.f});
  s.ctx.frames(2);
  EXPECT_THAT(s.log, ElementsAre("Near invisible", "Walker invisible"));

  s.log.clear();
  cam.transform().setEulerAngles({0.f, 0.f, 0.f});
  s.ctx.frames(1);
  walker.transform().setPosition({0.f, 1.f, 40.f});  // past its layer's 30 m, well inside the far clip
  s.ctx.frames(1);
  cam.transform().setPosition({0.f, 1.f, -150.f});  // both now beyond the far clip
  s.ctx.frames(1);
  EXPECT_THAT(s.log, ElementsAre("Near visible", "Walker visible", "Walker invisible", "Near invisible"));
}

TEST(Visibility, AnObjectStaysVisibleWhileAnyCameraSeesIt) {
  Scene s;
  gx::Camera& front = s.camera("Front", {0.f, 1.f, 0.f}, 0.f);
  s.camera("Back", {0.f, 1.f, 20.f}, 180.f);
  s.box("Middle", {0.f, 1.f, 10.f});
  s.ctx.frames(1);
  front.transform().setEulerAngles({0.f, 180.f, 0.f});
  s.ctx.frames(1);
  front.setEnabled(false);
  s.ctx.frames(1);
  EXPECT_THAT(s.log, ElementsAre("Middle visible"));

  s.ctx.world().find("Back")->setActive(false);
  s.ctx.frames(1);
  EXPECT_THAT(s.log, ElementsAre("Middle visible", "Middle invisible"));
}

TEST(Visibility, WhatACameraSeesByDistanceLayerAndQuality) {
  struct Case {
    const char* name;
    glm::vec3 box;
    int layer;
    float layerDistance;  // for the box's layer; 0 keeps the far clip
    bool spherical;
    int quality;
    bool seen;
  };
  const Case cases[] = {
      {"in front, default layer", {0.f, 0.f, 50.f}, 0, 0.f, false, 8, true},
      {"behind the far clip", {0.f, 0.f, 520.f}, 0, 0.f, false, 8, false},
      {"inside its layer's distance", {0.f, 0.f, 25.f}, 14, 30.f, false, 8, true},
      {"beyond its layer's distance", {0.f, 0.f, 35.f}, 16, 30.f, false, 8, false},
      {"another layer's distance does not apply", {0.f, 0.f, 35.f}, 3, 0.f, false, 8, true},
      {"layer distance above the far clip is the far clip", {0.f, 0.f, 520.f}, 14, 2000.f, false, 8, false},
      // 28 m ahead and 20 m aside: 28 along the view, 34 straight from the camera.
      {"planar distance counts along the view", {20.f, 0.f, 28.f}, 15, 30.f, false, 8, true},
      {"spherical distance counts straight", {20.f, 0.f, 28.f}, 15, 30.f, true, 8, false},
      {"low quality draws less far", {0.f, 0.f, 300.f}, 0, 0.f, false, gx::QualitySettings::kLow, false},
      {"medium quality reaches further", {0.f, 0.f, 300.f}, 0, 0.f, false, gx::QualitySettings::kMedium, true},
      {"beside the view", {60.f, 0.f, 10.f}, 0, 0.f, false, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.ctx.rt().device().qualityLevel = c.quality;
    gx::Camera& cam = s.camera("Eye", {0.f, 0.f, 0.f}, 0.f);
    cam.farClip = 500.f;
    cam.layerCullDistances[static_cast<size_t>(c.layer)] = c.layerDistance;
    cam.layerCullSpherical = c.spherical;
    gx::Object& box = s.box("Box", c.box, c.layer);
    s.ctx.frames(1);
    EXPECT_EQ(box.get<gx::MeshRenderer>()->isVisible(), c.seen);
  }
}

TEST(Visibility, TheNullRendererStillSavesCapturesAtTheScreenSize) {
  Scene s;
  s.ctx.rt().device().screen = {64, 36};
  auto* renderer = s.ctx.rt().system<gx::Renderer>();
  ASSERT_NE(renderer, nullptr);
  const auto file = s.ctx.data() / "photo.jpg";
  std::vector<bool> results;
  renderer->captureNextFrame(file, [&](bool saved) { results.push_back(saved); });
  renderer->captureNextFrame(s.ctx.data() / "photo.gif", [&](bool saved) { results.push_back(saved); });
  s.ctx.frames(1);
  EXPECT_THAT(results, ElementsAre(true, false));
  auto image = gx::Image::load(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size(), glm::ivec2(64, 36));
  EXPECT_EQ(s.ctx.log().count("error", "photo.gif", "unknown picture format"), 1);
  EXPECT_EQ(gx::Image::load(s.ctx.data() / "missing.png"), nullptr);
  EXPECT_EQ(s.ctx.log().count("error", "missing.png", "cannot read"), 1);
}

// A scripted run steps the game by a fixed time whatever a frame costs; the overlay's frame
// time must be what the frame really took.
TEST(Visibility, TheRendererReportsTheWallTimeBetweenFramesNotTheGameStep) {
  Scene s;
  auto* renderer = s.ctx.rt().system<gx::Renderer>();
  ASSERT_NE(renderer, nullptr);
  s.ctx.frames(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  s.ctx.frames(1);
  EXPECT_GE(renderer->stats().frameMs, 60.f);
}

// Still objects are filed by map square and only their square is tested; one that game code
// then moves (a teleported car, a group moved by its parent) is seen where it went in the
// very frame it moved, and squares that leave the view take their members' visibility along.
TEST(Visibility, FiledStillObjectsAreSeenTheFrameTheyMoveAndLostWithTheirSquare) {
  Scene s;
  gx::Camera& cam = s.camera("Eye", {0.f, 1.f, 0.f}, 0.f);
  cam.farClip = 200.f;
  s.box("Ahead", {0.f, 1.f, 10.f});
  gx::Object& behind = s.box("Behind", {0.f, 1.f, -100.f});
  gx::Object& group = s.ctx.world().create("Group");
  group.transform().setPosition({100.f, 0.f, -100.f});
  gx::Object& child = s.box("Child", {100.f, 1.f, -100.f});
  child.setParent(&group);
  s.ctx.frames(gx::RendererGrid::kSettleFrames + 2);
  ASSERT_EQ(gx::MeshRenderer::grid().filedCount(), 3u);
  EXPECT_THAT(s.log, ElementsAre("Ahead visible"));

  s.log.clear();
  behind.transform().setPosition({5.f, 1.f, 40.f});
  s.ctx.frames(1);
  EXPECT_THAT(s.log, ElementsAre("Behind visible"));
  group.transform().setPosition({-5.f, 0.f, 60.f});
  s.ctx.frames(1);
  EXPECT_THAT(s.log, ElementsAre("Behind visible", "Child visible"));

  s.log.clear();
  s.ctx.frames(gx::RendererGrid::kSettleFrames + 2);
  ASSERT_EQ(gx::MeshRenderer::grid().filedCount(), 3u);
  cam.transform().setEulerAngles({0.f, 180.f, 0.f});
  s.ctx.frames(1);
  EXPECT_THAT(s.log, testing::UnorderedElementsAre("Ahead invisible", "Behind invisible", "Child invisible"));
}

namespace {

// Draws every object 3 m east of where it stands, as physics would draw a moving one a
// little behind or ahead of its last step.
class EastwardPoses : public gx::PoseSource {
 public:
  glm::mat4 drawnPose(const gx::Object& o) const override {
    glm::mat4 m = o.transform().localToWorld();
    m[3] += glm::vec4(3.f, 0.f, 0.f, 0.f);
    return m;
  }
};

}  // namespace

TEST(Visibility, CamerasLookFromWhereTheyAreDrawnNotFromTheirLastStep) {
  Scene s;
  EastwardPoses poses;
  s.ctx.rt().setPoseSource(&poses);
  s.camera("Eye", {0.f, 1.f, 0.f}, 90.f);  // facing +x
  s.ctx.frames(1);
  const auto& views = s.ctx.rt().system<gx::VisibilitySystem>()->views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_NEAR(views[0].position.x, 3.f, 1e-5f);
  EXPECT_NEAR(views[0].forward.x, 1.f, 1e-5f);
  // The drawn eye is the view's origin, and what lies ahead of it is in front (GL's -z).
  const glm::vec4 eye = views[0].view * glm::vec4(3.f, 1.f, 0.f, 1.f);
  EXPECT_NEAR(glm::length(glm::vec3(eye)), 0.f, 1e-4f);
  EXPECT_NEAR((views[0].view * glm::vec4(5.f, 1.f, 0.f, 1.f)).z, -2.f, 1e-4f);
  s.ctx.rt().setPoseSource(nullptr);
}
