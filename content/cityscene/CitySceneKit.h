#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "content/city/CityPlan.h"

namespace gx {

class Material;
class Mesh;
class Object;
class World;

// The few meshes and the one material the whole city is drawn with. Solids are copies of
// one unit box, scaled and tinted per object, so the renderer draws every building, wall and
// sign in a single instanced batch; detail meshes carry their colours in their vertices.
class CitySceneKit {
 public:
  CitySceneKit();

  const std::shared_ptr<Mesh>& unitBox() const { return unitBox_; }
  const std::shared_ptr<Material>& material() const { return material_; }

  // A tinted box with a static box collider unless `solid` is false.
  Object& box(World& world, Object* parent, std::string name, const CityPlan::Box& box, glm::vec4 colour,
              float yaw = 0.f, bool solid = true) const;
  // An invisible trigger volume.
  Object& trigger(World& world, Object* parent, std::string name, std::string_view tag, const CityPlan::Box& box,
                  float yaw = 0.f) const;
  // A model standing at `at` (its origin on the floor), scaled; with a box collider of
  // `colliderSize` around `colliderCentre` in the model's own units unless the size is zero.
  Object& model(World& world, Object* parent, std::string name, std::shared_ptr<Mesh> mesh,
                const CityPlan::Placement& at, glm::vec3 scale = glm::vec3(1.f),
                glm::vec3 colliderSize = glm::vec3(0.f), glm::vec3 colliderCentre = glm::vec3(0.f)) const;
  // A mesh drawn at the origin of its own object (vertex colours).
  Object& detail(World& world, Object* parent, std::string name, std::shared_ptr<Mesh> mesh,
                 bool castShadows = true) const;

 private:
  std::shared_ptr<Mesh> unitBox_;
  std::shared_ptr<Material> material_;
};

}  // namespace gx
