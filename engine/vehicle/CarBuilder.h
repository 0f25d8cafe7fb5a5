#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace gx {

class Object;
class World;

// What the physics of a car is made from, in the car's axes with the origin on the ground
// between the axles. The defaults are a quick road car; the game's models bring their own.
struct CarLayout {
  float mass = 1200.f;
  float width = 1.8f, length = 4.2f;
  float bodyBottom = 0.35f;  // m above the ground: the body's collider from here ...
  float bodyTop = 1.1f;      // ... up to here
  float wheelRadius = 0.35f;
  float halfTrack = 0.8f;  // m from the middle to each wheel; 0 puts two wheels in line
  float frontAxle = 1.35f;  // m ahead of the origin
  float rearAxle = -1.3f;
  bool frontDrive = false;
  bool rearDrive = true;
  float topSpeed = 50.f;  // m/s
  bool canBoost = true;
  bool helpers = true;    // the driving assist and flip control a player's car has
  bool follower = false;  // driven by an AiFollower, as traffic is
};

// The car's chassis, wheels and engine on `root`: its body's collider on a child "Body",
// four wheels "WheelFL", "WheelFR", "WheelRL", "WheelRR" (two in line: "WheelF", "WheelR"),
// an "Engine", the vehicle, its helpers or follower, a two-wheeler's balance and the stunt
// detector. The one assembly of every car: the game's models and the tests' and sandboxes'
// plain ones alike.
Object& buildCar(Object& root, const CarLayout& layout);
// The same on a new object.
Object& buildCar(World& world, const std::string& name, glm::vec3 position, const CarLayout& layout = {},
                 Object* parent = nullptr);

}  // namespace gx
