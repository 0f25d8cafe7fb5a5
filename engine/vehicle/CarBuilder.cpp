#include "engine/vehicle/CarBuilder.h"

#include <span>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/Balance.h"
#include "engine/vehicle/DrivingAssist.h"
#include "engine/vehicle/FlipControl.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/Wheel.h"

namespace gx {

namespace {

constexpr float kWheelRise = 0.15f;  // m from a wheel's mount down to where it rides at rest

}  // namespace

Object& buildCar(Object& car, const CarLayout& layout) {
  World& world = car.world();
  car.setTag("Car");
  auto& rb = car.add<RigidBody>();
  rb.setMass(layout.mass);
  rb.setAngularDrag(0.1f);

  Object& body = world.create("Body", &car);
  body.setTag("Car");
  auto& box = body.add<BoxCollider>();
  box.setSize({layout.width, layout.bodyTop - layout.bodyBottom, layout.length});
  box.setCenter({0.f, (layout.bodyTop + layout.bodyBottom) * 0.5f, 0.f});

  const bool inLine = layout.halfTrack == 0.f;
  struct Corner {
    const char* name;
    float x;
    bool front;
  };
  const Corner four[] = {{"WheelFL", -layout.halfTrack, true},
                         {"WheelFR", layout.halfTrack, true},
                         {"WheelRL", -layout.halfTrack, false},
                         {"WheelRR", layout.halfTrack, false}};
  const Corner two[] = {{"WheelF", 0.f, true}, {"WheelR", 0.f, false}};
  // A bike's two springs carry what four carry on a car; stiffer for heavier cars keeps the
  // ride height.
  const float share = (inLine ? 2.f : 1.f) * layout.mass / 1200.f;
  for (const Corner& c : inLine ? std::span<const Corner>(two) : std::span<const Corner>(four)) {
    Object& w = world.create(c.name, &car);
    w.setTag("Wheel");
    // Mounted above where the tyre rides at rest, so the springs have travel both ways.
    w.transform().setLocalPosition(
        {c.x, layout.wheelRadius + kWheelRise, c.front ? layout.frontAxle : layout.rearAxle});
    auto& wheel = w.add<Wheel>();
    wheel.radius = layout.wheelRadius;
    wheel.steered = c.front;
    wheel.driven = c.front ? layout.frontDrive : layout.rearDrive;
    wheel.handbraked = !c.front;
    wheel.springRate = 35000.f * share;
    wheel.damperRate = 3500.f * share;
    // Where the tyre rides under the car's weight, and smaller than the tyre, so only the
    // suspension's ray reaches the road while a shot low at a tyre still meets the wheel.
    auto& hub = w.add<SphereCollider>();
    hub.setRadius(layout.wheelRadius * 0.75f);
    hub.setCenter({0.f, -kWheelRise, 0.f});
  }

  auto& engine = world.create("Engine", &car).add<VehicleEngine>();
  engine.canBoost = layout.canBoost;
  engine.topSpeed = layout.topSpeed;
  engine.maxTorque = 420.f * layout.mass / 1200.f;
  car.add<Vehicle>();
  if (layout.helpers) {
    car.add<DrivingAssist>();
    car.add<FlipControl>();
  }
  if (layout.follower) car.add<AiFollower>();
  if (inLine) car.add<Balance>();
  car.add<StuntDetector>();
  return car;
}

Object& buildCar(World& world, const std::string& name, glm::vec3 position, const CarLayout& layout, Object* parent) {
  Object& car = world.create(name, parent);
  car.transform().setPosition(position);
  return buildCar(car, layout);
}

}  // namespace gx
