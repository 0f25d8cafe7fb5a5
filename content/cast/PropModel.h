#pragma once

#include <memory>

namespace gx {

class Mesh;
class MeshRenderer;

// Every mesh of the props, one per piece that moves or shows on its own.
enum class PropMesh {
  Crate,
  Barrel,
  Cone,
  Bench,
  StreetLamp,
  Tree,
  FencePost,
  FencePanel,
  DoorFrame,
  DoorPanel,
  CashBundle,
  MoneyPickup,
  AmmoShelf,
  GrenadeCrate,
  Tv,
  TvScreen,
  Cassette,
  MusicBox,
  LightSwitch,
  Bulb,
  Billboard,
  FerrisStand,
  FerrisRim,
  FerrisSeat,
  Dinosaur,
  SavePoint,
  Count
};

class PropModel {
 public:
  static constexpr int kCount = static_cast<int>(PropMesh::Count);
  static std::shared_ptr<Mesh> mesh(PropMesh piece);
  // Gives `renderer`, which draws `piece`, the plainer meshes drawn from afar and the
  // distances they take over at, where the piece has them (the trees and the fences that
  // line every street).
  static void addFarMeshes(MeshRenderer& renderer, PropMesh piece);

  // Sizes the templates' colliders and hinges are cut to.
  static constexpr float kFencePanelWidth = 2.f;
  static constexpr float kFenceHeight = 1.1f;
  static constexpr float kDoorWidth = 1.f;
  static constexpr float kDoorHeight = 2.1f;
  static constexpr float kFerrisRadius = 9.f;
  static constexpr float kFerrisHub = 11.f;  // hub height
  static constexpr int kFerrisSeats = 8;
};

}  // namespace gx
