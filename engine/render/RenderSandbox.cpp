/*
 * Fills a scene with simple shapes, a sun and two cameras in a single build step. Meshes and
 * materials are made first and shared where objects repeat: 36 boxes use one unit mesh and eight
 * materials, and differ by transform alone. Heights, turns and colours come from the box number,
 * so each build gives the same yard.
 */
#include "engine/render/RenderSandbox.h"

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/BillboardRing.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitingCamera.h"

namespace gx {

namespace {

// Channels must lie within 0 to 1, as they are scaled to bytes without clamping.
std::shared_ptr<Image> checker(glm::vec4 a, glm::vec4 b) {
  constexpr int kSize = 64, kCell = 8;
  std::vector<uint8_t> px;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Squares of 8 pixels: pixel (0, 0) sums to 0 and takes `b`, pixel (8, 0) sums to 1 and
      // takes `a`.
      glm::vec4 c = ((x / kCell + y / kCell) % 2) ? a : b;
      for (int i = 0; i < 4; ++i) px.push_back(static_cast<uint8_t>(c[i] * 255.f));
    }
  }
  return std::make_shared<Image>(glm::ivec2(kSize), std::move(px));
}

// `h` goes once round the colour wheel from 0 to 1. For 0 the channels come out as (1, 0, 0), and
// the mix with a quarter of white makes that (1, 0.25, 0.25).
glm::vec4 hue(float h) {
  const glm::vec3 k(0.f, 2.f / 3.f, 1.f / 3.f);
  glm::vec3 c = glm::clamp(glm::abs(glm::fract(glm::vec3(h) + k) * 6.f - 3.f) - 1.f, 0.f, 1.f);
  return glm::vec4(glm::mix(glm::vec3(1.f), c, 0.75f), 1.f);
}

}  // namespace

void buildRenderSandbox(SceneBuild& build) {
  build.step([](World& world) {
    Object& sun = world.create("Sun");
    sun.transform().setEulerAngles({50.f, -30.f, 0.f});
    sun.add<Light>();

    auto groundMaterial = std::make_shared<Material>(glm::vec4(0.55f, 0.62f, 0.50f, 1.f));
    groundMaterial->setTexture(Material::kMainTexture, checker(glm::vec4(1.f), glm::vec4(0.82f, 0.86f, 0.80f, 1.f)));
    Object& ground = world.create("Ground");
    // Each of the 8 by 8 cells carries the whole checker picture, so a square is 1.25 units wide
    // on the ground.
    ground.add<MeshRenderer>(Mesh::plane({80.f, 80.f}, 8), groundMaterial).castShadows = false;

    auto box = Mesh::box();
    std::vector<std::shared_ptr<Material>> colours;
    for (int i = 0; i < 8; ++i) colours.push_back(std::make_shared<Material>(hue(i / 8.f)));
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) {
        const int n = i * 6 + j;
        // Heights run from 1 to 5: box 3 gives 21 % 5 = 1, so it is 2 high.
        const float h = 1.f + static_cast<float>((n * 7) % 5);
        Object& o = world.create("Box" + std::to_string(n));
        // Half the height lifts the centred box onto the ground; the grid spans -15 to 15 on both
        // axes.
        o.transform().setPosition({(i - 2.5f) * 6.f, h * 0.5f, (j - 2.5f) * 6.f});
        o.transform().setEulerAngles({0.f, static_cast<float>((n * 37) % 90), 0.f});
        o.transform().setLocalScale({2.f, h, 2.f});
        o.add<MeshRenderer>(box, colours[static_cast<size_t>(n) % colours.size()]);
      }
    }
    Object& ball = world.create("Sphere");
    ball.transform().setPosition({0.f, 2.5f, 0.f});
    // The default radius of 0.5 becomes 2.5, which matches the height of the centre, so the ball
    // touches the ground.
    ball.transform().setLocalScale(glm::vec3(5.f));
    ball.add<MeshRenderer>(Mesh::sphere(), std::make_shared<Material>(glm::vec4(0.95f, 0.95f, 0.97f, 1.f)));
    Object& pillar = world.create("Pillar");
    pillar.transform().setPosition({20.f, 3.f, 0.f});
    pillar.add<MeshRenderer>(Mesh::cylinder(1.f, 6.f), std::make_shared<Material>(glm::vec4(0.8f, 0.7f, 0.5f, 1.f)));
    Object& person = world.create("Capsule");
    person.transform().setPosition({-20.f, 1.f, 0.f});
    person.add<MeshRenderer>(Mesh::capsule(0.4f, 2.f), std::make_shared<Material>(glm::vec4(0.9f, 0.5f, 0.4f, 1.f)));

    ball.add<BillboardRing>().centre = glm::vec3(0.f, 7.f, 0.f);

    Object& eye = world.create("SandboxCamera");
    eye.add<Camera>();
    auto& orbit = eye.add<OrbitingCamera>();
    // Wide enough to pass outside everything standing: the corner boxes' centres are about 21 from
    // the middle.
    orbit.radius = 36.f;
    orbit.height = 16.f;
    orbit.angle = 35.f;

    // A map-like view from above in the top right corner, drawn after the main view.
    Object& map = world.create("SandboxMapCamera");
    map.transform().setPosition({0.f, 70.f, 0.f});
    map.transform().setEulerAngles({90.f, 0.f, 0.f});
    Camera& top = map.add<Camera>();
    top.depth = 1.f;
    // Position and size add up to 0.98 on both axes, leaving a small margin at the screen's edges.
    top.viewport = {0.74f, 0.66f, 0.24f, 0.32f};
    top.clear = Camera::Clear::Colour;
    top.clearColour = {0.1f, 0.1f, 0.12f, 1.f};
  });
}

}  // namespace gx
