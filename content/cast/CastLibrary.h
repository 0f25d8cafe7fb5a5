#pragma once

#include <string_view>

#include "content/cast/CarModel.h"
#include "content/cast/PersonModel.h"
#include "content/cast/PropModel.h"
#include "content/cast/WeaponModel.h"

namespace gx {

class Object;
class World;

// Who drives a car: the player (driving assist and flip control, switched by the game on
// entering) or the traffic (the package's AI follower).
enum class CarRole { Drivable, Traffic };

// Makes the cast's templates in a world: each call builds one template (never live) for
// World::instantiate to copy, whole trees with their components.
//
// People ("man", "popo"): the root, at the feet, is tagged "PPL" on the people's layer with
// a capsule collider (the body that shots hit), a box trigger (the volume that cars enter),
// an Animator on the shared person controller, and a 3D AudioSource for the voice. The rig's
// bones carry the meshes and the ragdoll: each bone is tagged "NPC" with a collider, a
// rigid body and a character joint, and a Ragdoll on the root keeps them kinematic until
// it is switched to dead. The root has no NavAgent: the population code adds one (radius
// 0.3, height 1.8) once the city's nav mesh is baked; the copies' agents share nothing.
// "HitTrigger" is the hitting trigger volume: off on pedestrians, on for officers. An
// officer holds "Bat" and a hidden "Pistol" with its hidden "Muzzle" in the right hand.
// "Body", beside the rig, is the person's view box (PersonModel::viewBounds): it draws
// nothing and stays on when the rig under "Hips" is switched off, to say when it is seen.
//
// Cars: the root carries the RigidBody, the Vehicle and its helpers; "Body" is the collider
// tagged "Car" (its body is the parent's) with the model; the wheels are children named as
// in CarModel::kWheelNames with a Wheel each; "Engine" has the VehicleEngine; "CDoor" is
// the door zone trigger on the driver's side; "CrashZone" is the trigger around the body
// that meets fences first, "CrashSound" the car's crash source; "FirstPersonView" is where
// the in-car view sits; "Man" and "Deer" are the hidden driver figures. A two-wheeler has
// the wheels "WheelF" and "WheelR" in line and a Balance; the armchair has "PewChair", the
// seat's animator with the bool "Lean".
class CastLibrary {
 public:
  explicit CastLibrary(World& world) : world_(world) {}

  Object& pedestrian(int outfit, int skinTone);
  Object& pedestrian(const PersonLook& look);
  Object& police(int skinTone);
  Object& deer();
  Object& car(CarKind kind, CarRole role = CarRole::Drivable);
  // The drivable car of a garage id (GarageCars), named and numbered as the garages know it.
  Object& garageCar(int id);
  // The weapon object under the first-person camera, with "Muzzle" (hidden flash) and, for
  // the grenade "HandGrenade" (the grenade in the hand), for the launcher "LoadedRocket".
  Object& weapon(WeaponKind kind);
  Object& rocket();
  Object& grenade();

  Object& cashBundle();
  Object& moneyPickup();
  Object& crate();
  Object& barrel();
  Object& trafficCone();
  Object& bench();
  Object& streetLamp();
  Object& tree();
  // Panels tagged "Fence" under one fence object: a broken panel hides the whole fence.
  Object& fence();
  // The hinge is the root; the panel tagged "HDoor" swings about it.
  Object& houseDoor();
  Object& ammoShelf();
  Object& grenadeCrate();
  // The screen that comes on is the TV's first child, hidden.
  Object& tv();
  Object& cassette();
  Object& musicBox();
  // "Lamp" above the switch is the light it toggles.
  Object& lightSwitch();
  Object& billboard();
  // "Rim" turns about z at the hub; its "Seat0".. keep level.
  Object& ferrisWheel();
  Object& dinosaur();
  Object& savePoint();

 private:
  Object& person(const char* name, bool officer, const PersonLook& look);
  Object& prop(const char* name, PropMesh mesh, std::string_view tag = {});
  void driverFigures(Object& car, const CarDesign& design);
  Object& car(const CarDesign& design, CarRole role);

  World& world_;
};

}  // namespace gx
