/*
 * Fills a world with a repeatable city for render measurements. It places a light and a camera,
 * builds small pools of meshes and materials, then scatters objects that draw on those pools by
 * index. One random generator feeds sizes, colours, positions and turns in sequence, so adding or
 * moving a draw changes everything generated after it.
 */
#include "bench/render/CityScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void buildBenchCity(gx::World& world, int objects) {
  using namespace gx;
  Random random(7);
  Object& sun = world.create("Sun");
  sun.transform().setEulerAngles({45.f, -35.f, 0.f});
  sun.add<Light>();
  Object& eye = world.create("Eye");
  eye.transform().setPosition({0.f, 30.f, -210.f});
  eye.transform().setEulerAngles({12.f, 0.f, 0.f});
  eye.add<Camera>().farClip = 600.f;

  auto windows = std::make_shared<Image>(glm::ivec2(8), glm::vec4(0.8f, 0.85f, 0.9f, 1.f));
  std::vector<std::shared_ptr<Mesh>> buildings;
  auto box = Mesh::box();
  for (int i = 0; i < 40; ++i) {
    // A tower on a podium, sometimes with a roof block: one mesh per design.
    float w = random.range(8.f, 16.f), h = random.range(10.f, 60.f);
    // Given a unit box centred on its origin, the podium spans 0 to 4 and the tower starts on top
    // of it: h = 20 puts its centre at 14 and its top at 24. The optional roof block, centred at
    // 25 and 2 high, then sits exactly on that top.
    std::vector<std::pair<const Mesh*, glm::mat4>> parts = {
        {box.get(), glm::scale(glm::translate(glm::mat4(1.f), {0.f, 2.f, 0.f}), {w + 4.f, 4.f, w + 4.f})},
        {box.get(), glm::scale(glm::translate(glm::mat4(1.f), {0.f, 4.f + h * 0.5f, 0.f}), {w, h, w})}};
    if (i % 3 == 0) {
      parts.push_back({box.get(), glm::scale(glm::translate(glm::mat4(1.f), {0.f, 5.f + h, 0.f}), {w * 0.4f, 2.f, w * 0.4f})});
    }
    buildings.push_back(Mesh::merge(parts));
  }
  const std::shared_ptr<Mesh> props[] = {Mesh::cylinder(0.15f, 6.f, 8), Mesh::sphere(2.f, 12, 8), Mesh::box({2.f, 1.5f, 4.5f})};
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 12; ++i) {
    auto m = std::make_shared<Material>(glm::vec4(random.range(0.4f, 1.f), random.range(0.4f, 1.f), random.range(0.4f, 1.f), 1.f));
    if (i % 4 == 0) m->setTexture(Material::kMainTexture, windows);
    materials.push_back(m);
  }
  Object& ground = world.create("Ground");
  ground.add<MeshRenderer>(Mesh::plane({420.f, 420.f}, 4), std::make_shared<Material>(glm::vec4(0.5f, 0.5f, 0.5f, 1.f)))
      .castShadows = false;

  // Starts at 1 because the ground is already one renderer, so 3000 gives 2999 things plus the
  // ground.
  for (int i = 1; i < objects; ++i) {
    Object& o = world.create("Thing" + std::to_string(i));
    glm::vec3 p(random.range(-200.f, 200.f), 0.f, random.range(-200.f, 200.f));
    std::shared_ptr<Mesh> mesh;
    if (i % 5 == 0) {
      mesh = buildings[static_cast<size_t>(i / 5) % buildings.size()];
    } else {
      // Remainders 1 to 4 become k = 0 to 3, and k % 3 folds the last back to the cylinder: of
      // every five things, two are cylinders.
      const int k = i % 5 - 1;
      mesh = props[k % 3];
      p.y = k % 3 == 0 ? 3.f : k % 3 == 1 ? 3.f : 0.75f;
    }
    o.transform().setPosition(p);
    o.transform().setEulerAngles({0.f, random.range(0.f, 360.f), 0.f});
    o.add<MeshRenderer>(mesh, materials[static_cast<size_t>(i) % materials.size()]);
  }
}
