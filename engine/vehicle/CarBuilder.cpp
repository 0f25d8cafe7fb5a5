#include "engine/vehicle/CarBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/DrivingAssist.h"
#include "engine/vehicle/FlipControl.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/Wheel.h"

namespace gx {

Object& buildCar(World& world, const std::string& name, glm::vec3 position, const CarLayout& layout, Object* parent) {
  Object& car = world.create(name, parent);
  car.setTag("Car");
  car.transform().setPosition(position);
  auto& body = car.add<RigidBody>();
  body.setMass(layout.mass);
  body.setAngularDrag(0.1f);
  auto& box = car.add<BoxCollider>();
  box.setSize(layout.bodySize);
  box.setCenter({0.f, layout.bodyLift, 0.f});

  struct Corner {
    const char* name;
    float x, z;
    bool front;
  };
  const Corner corners[] = {{"WheelFL", -layout.halfTrack, layout.frontAxle, true},
                            {"WheelFR", layout.halfTrack, layout.frontAxle, true},
                            {"WheelRL", -layout.halfTrack, layout.rearAxle, false},
                            {"WheelRR", layout.halfTrack, layout.rearAxle, false}};
  for (const Corner& c : corners) {
    Object& w = world.create(c.name, &car);
    w.setTag("Wheel");
    w.transform().setLocalPosition({c.x, layout.mountHeight, c.z});
    auto& wheel = w.add<Wheel>();
    wheel.steered = c.front;
    wheel.driven = c.front ? layout.frontDrive : layout.rearDrive;
    wheel.handbraked = !c.front;
    // Springs carry a quarter of the car each; stiffer for heavier cars keeps the ride height.
    wheel.springRate = 35000.f * layout.mass / 1200.f;
    wheel.damperRate = 3500.f * layout.mass / 1200.f;
  }

  Object& engine = world.create("Engine", &car);
  engine.add<VehicleEngine>().canBoost = layout.canBoost;
  car.add<Vehicle>();
  if (layout.helpers) {
    car.add<DrivingAssist>();
    car.add<FlipControl>();
    car.add<StuntDetector>();
  }
  return car;
}

}  // namespace gx
