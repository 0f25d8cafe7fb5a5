/*
 * Creates the city's objects in a few standard forms: tinted boxes, trigger volumes, placed models
 * and plain detail meshes. Each method makes a new object under the given parent, sets it up and
 * returns it for the caller to adjust. Whatever is drawn uses the kit's one material.
 */
#include "content/cityscene/CitySceneKit.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

// Copying a kit copies these pointers, so the copy still shares the same box and material.
CitySceneKit::CitySceneKit() : unitBox_(Mesh::box()), material_(std::make_shared<Material>()) {}

Object& CitySceneKit::box(World& world, Object* parent, std::string name, const CityPlan::Box& box, glm::vec4 colour,
                          float yaw, bool solid) const {
  Object& o = world.create(std::move(name), parent);
  o.transform().setPosition(box.centre);
  o.transform().setEulerAngles({0.f, yaw, 0.f});
  o.transform().setLocalScale(box.size);
  // The colour goes on the renderer; set on the shared material, it would recolour the whole city.
  o.add<MeshRenderer>(unitBox_, material_).tint = colour;
  // No collider size is set because the object's scale already carries box.size; setting it too
  // would count it twice.
  if (solid) o.add<BoxCollider>();
  return o;
}

Object& CitySceneKit::trigger(World& world, Object* parent, std::string name, std::string_view tag,
                              const CityPlan::Box& box, float yaw) const {
  Object& o = world.create(std::move(name), parent);
  o.setTag(std::string(tag));
  o.transform().setPosition(box.centre);
  o.transform().setEulerAngles({0.f, yaw, 0.f});
  auto& collider = o.add<BoxCollider>();
  // The object keeps its scale of 1 here, so the size must go on the collider itself.
  collider.setSize(box.size);
  collider.setIsTrigger(true);
  return o;
}

Object& CitySceneKit::model(World& world, Object* parent, std::string name, std::shared_ptr<Mesh> mesh,
                            const CityPlan::Placement& at, glm::vec3 scale, glm::vec3 colliderSize,
                            glm::vec3 colliderCentre) const {
  Object& o = world.create(std::move(name), parent);
  o.transform().setPosition(at.position);
  o.transform().setEulerAngles({0.f, at.yaw, 0.f});
  o.transform().setLocalScale(scale);
  o.add<MeshRenderer>(std::move(mesh), material_);
  // Only an exact zero in all three parts means no collider.
  if (colliderSize != glm::vec3(0.f)) {
    auto& c = o.add<BoxCollider>();
    c.setSize(colliderSize);
    c.setCenter(colliderCentre);
  }
  return o;
}

Object& CitySceneKit::detail(World& world, Object* parent, std::string name, std::shared_ptr<Mesh> mesh,
                             bool castShadows) const {
  // No transform is set, so the mesh's vertices must already be in the parent's space.
  Object& o = world.create(std::move(name), parent);
  o.add<MeshRenderer>(std::move(mesh), material_).castShadows = castShadows;
  return o;
}

}  // namespace gx
