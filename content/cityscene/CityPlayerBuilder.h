#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class Camera;
class World;

// The sun, the sky and the player's body at the plan's start: "Player_FPSController"
// tagged "Player", a character capsule with the first-person camera as child
// "FirstPersonCharacter". Both of the player's bodies are there, the deer ("Deer") and the
// human's arms ("ArmRig" under the camera); the game shows the one of the stored skin. The
// deer is played from behind, with the camera lower and further back so it stays in view,
// and runs faster than a person.
class CityPlayerBuilder {
 public:
  static constexpr float kCapsuleHeight = 1.8f;
  static constexpr float kCapsuleRadius = 0.4f;
  static constexpr float kDeerSpeed = 9.f;

  static void build(World& world, CitySceneContext& ctx);
  // How far the camera draws each layer of small things, by the quality the player chose.
  static void setCullDistances(Camera& camera);

 private:
  static void light(World& world, CitySceneContext& ctx);
  static void buildDeer(World& world, Object& player);
};

}  // namespace gx
