/*
 * Fills a scene with ground, two ramps, a light, a drivable car and a camera that follows it. One
 * build step does it all in order, because the meshes need the wheels that buildCar makes and the
 * camera needs the car's Vehicle.
 */
#include "engine/vehicle/VehicleSandbox.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/KeyboardDriver.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/Wheel.h"

namespace gx {

namespace {

// One size feeds both collider and mesh, so what is drawn is what the car hits.
void solidBox(World& world, const char* name, glm::vec3 at, glm::vec3 size, glm::vec3 euler,
              const std::shared_ptr<Material>& material) {
  Object& o = world.create(name);
  o.transform().setPosition(at);
  o.transform().setEulerAngles(euler);
  o.add<BoxCollider>().setSize(size);
  o.add<MeshRenderer>(Mesh::box(size), material);
}

// Meshes for the car that CarBuilder made: a body box and a drum per wheel.
void dress(Object& car, const CarLayout& layout) {
  World& world = car.world();
  Object& shell = world.create("Shell", &car);
  const float height = layout.bodyTop - layout.bodyBottom;
  // The box is placed by its centre, so half the height on top of bodyBottom makes it span
  // bodyBottom to bodyTop.
  shell.transform().setLocalPosition({0.f, layout.bodyBottom + height * 0.5f, 0.f});
  shell.add<MeshRenderer>(Mesh::box({layout.width, height, layout.length}),
                          std::make_shared<Material>(glm::vec4(0.85f, 0.2f, 0.15f, 1.f)));
  auto tyre = std::make_shared<Material>(glm::vec4(0.12f, 0.12f, 0.12f, 1.f));
  for (Wheel* w : car.getAllInChildren<Wheel>(true)) {
    Object& drum = world.create("Tyre", &w->object());
    // The quarter turn about z lays the drum's y axis along the car's width, as an axle runs.
    drum.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    drum.add<MeshRenderer>(Mesh::cylinder(w->radius, 0.3f), tyre);
  }
}

}  // namespace

void buildVehicleSandbox(SceneBuild& build) {
  build.step([](World& world) {
    Object& sun = world.create("Sun");
    sun.transform().setEulerAngles({50.f, -30.f, 0.f});
    sun.add<Light>();

    auto ground = std::make_shared<Material>(glm::vec4(0.5f, 0.58f, 0.48f, 1.f));
    auto ramp = std::make_shared<Material>(glm::vec4(0.75f, 0.72f, 0.65f, 1.f));
    // Centred at -0.5 and 1 m thick, so the top surface lies at y = 0.
    solidBox(world, "Ground", {0.f, -0.5f, 0.f}, {600.f, 1.f, 600.f}, {}, ground);
    // Tilted 12 degrees over 12 m, its top surface runs from about -0.45 m to 2.04 m; the low end
    // is sunk in the ground, so wheels meet no step.
    solidBox(world, "Ramp", {0.f, 0.6f, 60.f}, {8.f, 0.4f, 12.f}, {-12.f, 0.f, 0.f}, ramp);
    solidBox(world, "SteepRamp", {-40.f, 1.5f, 20.f}, {8.f, 0.4f, 10.f}, {-25.f, 90.f, 0.f}, ramp);

    const CarLayout layout;
    Object& car = buildCar(world, "SandboxCar", {0.f, 0.6f, 0.f}, layout);
    car.add<KeyboardDriver>();
    dress(car, layout);

    Object& eye = world.create("SandboxCamera");
    eye.transform().setPosition({0.f, 3.f, -8.f});
    eye.add<Camera>();
    eye.add<FollowCamera>().target = car.get<Vehicle>();
  });
}

}  // namespace gx
