#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Material;
class MeshRenderer;
class Object;
}  // namespace gx

class ManAI;

// Sits on a person's view box, a child of the person: switches the person's skeleton and
// animation off while no camera sees it, dresses it at random, and takes a dead body away
// once the player cannot see it go, putting a fresh pedestrian into the pool in its place.
class Culler : public gx::Component {
 public:
  static constexpr float kRemoveDistance = 40.f;

  gx::Ref<ManAI> man;
  // Where the body lies: its distance to the player decides the removal, and the view box
  // follows it once the person has fallen.
  gx::Ref<gx::Object> root;
  gx::Ref<gx::MeshRenderer> mesh;
  // The person's own copies of its materials, so dressing one person leaves the rest as
  // they were.
  std::vector<std::shared_ptr<gx::Material>> mats;

  static void defineOperations(gx::Operations<Culler>& ops);
  void onCreate() override;
  void onCloned(const gx::CloneMap& map) override;
  void onEnable() override;
  void onStart() override;
  void onAfterFrame() override;
  void onBecameVisible() override;
  void onBecameInvisible() override;

  void ChangeClothes();
  void CheckNDestroy();
  void DestroyMe();

 private:
  void takeOwnMaterials();
  // Frames until the look at whether anyone sees the person, once it is on; 0 once taken.
  int firstLook_ = 0;
};
