#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace gx {

class Object;
class World;

// The shape of a plain four-wheeled car; the defaults are a quick road car.
struct CarLayout {
  float mass = 1200.f;
  glm::vec3 bodySize{1.8f, 0.6f, 4.2f};
  float bodyLift = 0.5f;      // m from the body's origin up to the box's centre
  float halfTrack = 0.8f;     // m from the middle to each wheel
  float frontAxle = 1.35f;    // m ahead of the origin
  float rearAxle = -1.3f;
  float mountHeight = 0.3f;   // m above the origin where the springs are mounted
  bool frontDrive = false;
  bool rearDrive = true;
  bool canBoost = true;
  bool helpers = true;        // driving assist, flip control and stunt detector
};

// A car with chassis, wheels and engine, ready to drive, for tests, benchmarks, the sandbox
// and content without a car model of its own. Its origin sits low, which keeps the centre of
// mass low and the car on its wheels.
Object& buildCar(World& world, const std::string& name, glm::vec3 position, const CarLayout& layout = {},
                 Object* parent = nullptr);

}  // namespace gx
