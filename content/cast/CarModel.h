#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string_view>

namespace gx {

class Mesh;

// Bike rides on two wheels in line; Chair is the motorised armchair, whose seat leans back
// with the nitrous; Cart is the small park cart.
enum class CarKind { Compact, Lambo, Drift, Rampy, Buggati, Muscle, Delorean, Formula, Taxi, Bus, Bike, Chair, Cart, Count };

// The measurements of one car model, in the car's axes with the origin on the ground
// between the axles; the template and the body mesh are both made from them.
struct CarDesign {
  CarKind kind;
  std::string_view name;  // the template's name; the game's seven orderable cars keep theirs
  float width, length;
  float clearance;    // ground to the underside of the body
  float bodyHeight;   // underside to the waistline
  float cabinHeight;  // waistline to the roof; 0 for an open car
  float cabinLength;
  float cabinOffset;  // cabin centre ahead of the origin
  float wheelRadius, wheelWidth;
  float halfTrack, frontAxle, rearAxle;
  float mass;
  float topSpeed;  // m/s
  bool canBoost;
  glm::vec4 paint, accent;
};

class CarModel {
 public:
  static constexpr int kCount = static_cast<int>(CarKind::Count);
  // The four wheel objects, named as the vehicle package's cars name theirs.
  static constexpr std::array<std::string_view, 4> kWheelNames{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // A two-wheeler's front and back wheel.
  static constexpr std::array<std::string_view, 2> kBikeWheelNames{"WheelF", "WheelR"};

  static const CarDesign& design(CarKind kind);
  // Body, cabin glass and lights in one mesh per model.
  static std::shared_ptr<Mesh> body(CarKind kind);
  // The same model in other paint: one mesh per kind and paint, shared by every copy.
  static std::shared_ptr<Mesh> body(const CarDesign& design);
  // The wheel objects' names of this kind: four, or two in line.
  static std::span<const std::string_view> wheelNames(CarKind kind);
  // The armchair's back, drawn apart from the body so that it can lean, and where its hinge
  // sits on the body.
  static std::shared_ptr<Mesh> chairBack(const CarDesign& design);
  static glm::vec3 chairBackHinge(const CarDesign& design);
  static bool twoWheeler(CarKind kind) { return kind == CarKind::Bike; }
  // A tyre of radius 1 and width 1 on the x axis, for every car: scale it per car.
  static std::shared_ptr<Mesh> wheel();
  // The top of the body, where a driver's head and the in-car view sit.
  static glm::vec3 seat(const CarDesign& s);
};

}  // namespace gx
