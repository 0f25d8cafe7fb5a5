#include "content/cityscene/CityPlayerBuilder.h"

#include "content/cast/CastAnimations.h"
#include "content/cast/DeerModel.h"
#include "content/cityscene/CityScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/startup/QualityCulling.h"

namespace gx {

void CityPlayerBuilder::setCullDistances(Camera& camera) {
  static_assert(CityPlan::kLayerStreetFurniture == QualityCulling::kLowestLayer &&
                CityPlan::kLayerSigns == QualityCulling::kMediumLayer &&
                CityPlan::kLayerLitter == QualityCulling::kHighLayer);
  // The whole city stops where the fog has hidden it at each quality; benches and lamps
  // go first, then signs, then the litter nobody sees from afar.
  auto& culling = camera.object().add<QualityCulling>();
  culling.low = {250, 100, 55, 30};
  culling.medium = {500, 160, 90, 45};
  culling.high = {800, 220, 130, 70};
  camera.layerCullSpherical = true;
}

void CityPlayerBuilder::build(World& world, CitySceneContext& ctx) {
  light(world, ctx);
  const CityPlan::Placement& start = ctx.plan->playerStart;
  Object& player = world.create("Player_FPSController");
  player.setTag("Player");
  // The capsule's centre is the object's origin; it starts just clear of the pavement.
  player.transform().setPosition(start.position + glm::vec3(0.f, kCapsuleHeight * 0.5f + 0.05f, 0.f));
  player.transform().setEulerAngles({0.f, start.yaw, 0.f});
  auto& motor = player.add<CharacterMotor>();
  motor.setHeight(kCapsuleHeight);
  motor.setRadius(kCapsuleRadius);

  Object& eyes = world.create("FirstPersonCharacter", &player);
  auto& camera = eyes.add<Camera>();
  camera.fieldOfView = 60.f;
  camera.nearClip = 0.2f;
  camera.farClip = 800.f;
  setCullDistances(camera);
  buildDeer(world, player);
  world.create("ArmRig", &eyes);
  if (world.runtime().prefs().getInt("SkinState", 0) == 2) {
    // Behind the deer and below a person's eyes, far enough back that the antlers leave the
    // street ahead in view.
    eyes.transform().setLocalPosition({0.f, 0.65f, -3.4f});
    eyes.transform().setLocalEulerAngles({9.f, 0.f, 0.f});
    motor.setWalkSpeed(kDeerSpeed);
  } else {
    eyes.transform().setLocalPosition({0.f, 0.7f, 0.f});
  }
}

void CityPlayerBuilder::light(World& world, CitySceneContext& ctx) {
  Object& sun = world.create("Directional Light", ctx.root);
  // Low enough in the afternoon for the buildings to throw long shadows across the streets.
  sun.transform().setEulerAngles({48.f, -35.f, 0.f});
  auto& light = sun.add<Light>();
  light.shadows = Light::Shadows::Hard;
  light.intensity = 1.05f;
  if (auto* renderer = world.runtime().system<Renderer>()) {
    Environment& env = renderer->environment();
    env.fog = true;
    env.fogStart = 180.f;
    env.fogEnd = 750.f;
  }
}

void CityPlayerBuilder::buildDeer(World& world, Object& player) {
  Object& deer = world.create("Deer", &player);
  // Hooves on the ground below the capsule's centre.
  deer.transform().setLocalPosition({0.f, -kCapsuleHeight * 0.5f, 0.f});
  DeerModel::build(world, deer);
  deer.add<Animator>(CastAnimations::playerDeer());
}

}  // namespace gx
