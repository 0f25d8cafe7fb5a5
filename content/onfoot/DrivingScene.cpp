#include "content/onfoot/DrivingScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/StepInterpolation.h"
#include "engine/render/Camera.h"
#include "game/director/GameManager.h"
#include "game/startup/QualityCulling.h"
#include "game/vehicles/BasicCameraInput.h"
#include "game/vehicles/CameraControl.h"
#include "game/vehicles/CarCatalog.h"

namespace {

// The city's ground and buildings: what the camera must not see through. Cars, people,
// lamp posts and signs are left out, so the camera never bumps into its own car or jumps
// in and out past every pole along the kerb.
constexpr uint32_t kCameraBlockers = 1u << 0;

void handTo(const CarCatalog& catalog, GameManager& gm) {
  gm.garageCars = catalog.garageCars;
  gm.O_driftCar = catalog.O_driftCar;
  gm.O_Lambo = catalog.O_Lambo;
  gm.O_Rampy = catalog.O_Rampy;
  gm.O_Buggati = catalog.O_Buggati;
  gm.O_MuscleCar = catalog.O_MuscleCar;
  gm.O_Delorean = catalog.O_Delorean;
  gm.O_Formula = catalog.O_Formula;
  gm.cullerCube = catalog.cullerCube;
}

}  // namespace

void DrivingScene::furnish(gx::World& world, GameManager& gm) {
  gx::Object& rig = world.create("CarCameraRig");
  rig.setActive(false);
  auto& control = rig.add<CameraControl>();
  control.castMask = kCameraBlockers;
  // The rig chases on the physics step; drawn between steps it glides with the car.
  rig.add<gx::StepInterpolation>();
  auto& input = rig.add<BasicCameraInput>();
  input.cam = control;
  gx::Object& anchor = world.create("CamAnchor", &rig);
  control.camAnchor = anchor;
  gx::Object& eye = world.create("CarCamera", &anchor);
  // The effects, a death and the map's arrow look for the main camera: while driving it is
  // this one, as the player's own is hidden with him.
  eye.setTag("MainCamera");
  auto& camera = eye.add<gx::Camera>();
  camera.fieldOfView = 60.f;
  camera.nearClip = 0.2f;
  camera.farClip = 800.f;
  if (gx::Object* onFoot = world.findWithTag("MainCamera")) {
    if (auto* own = onFoot->get<gx::Camera>()) camera.layerCullDistances = own->layerCullDistances;
    if (auto* own = onFoot->get<gx::Camera>()) camera.layerCullSpherical = own->layerCullSpherical;
    // The on-foot camera takes its quality's distances only when it starts, after this copy.
    if (auto* own = onFoot->get<QualityCulling>()) {
      auto& culling = eye.add<QualityCulling>();
      culling.low = own->low;
      culling.medium = own->medium;
      culling.high = own->high;
    }
  }
  eye.add<gx::AudioListener>();
  gm.carCam = control;
  gm.carCamInput = input;

  if (auto* catalog = world.findComponent<CarCatalog>()) {
    handTo(*catalog, gm);
  } else {
    gx::Log::warn("DrivingScene: the scene has no car templates; nothing can be delivered");
  }
}
