#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace gx {

class Mesh;

// In the order of the game's weapon kinds (Rifle 0 … launcher 5), so a kind's number is
// its index here.
enum class WeaponKind { Rifle, ShotGun, Hand, Pistol, Grenade, Launcher, Count };

// A weapon as the player sees it in the lower right of the view: barrel along +z, the
// object's origin at `hold` in the first-person camera's axes.
struct WeaponDesign {
  WeaponKind kind;
  std::string_view name;  // the weapon object's name; the fists must be "Slap_Rig"
  glm::vec3 muzzle;       // the barrel's end; the fists' impact and the thrown grenade's start
  glm::vec3 ejection;     // where spent shells leave the gun
  // Far enough ahead that nothing in view comes nearer than the camera's near plane
  // (0.2 m): a cut-open sleeve or barrel shows its hollow inside.
  glm::vec3 hold;
};

class WeaponModel {
 public:
  static constexpr int kCount = static_cast<int>(WeaponKind::Count);

  static const WeaponDesign& design(WeaponKind kind);
  // Gun and the hands holding it, in one mesh.
  static std::shared_ptr<Mesh> held(WeaponKind kind);
  static std::shared_ptr<Mesh> muzzleFlash();
  static std::shared_ptr<Mesh> grenade();
  static std::shared_ptr<Mesh> rocket();
};

}  // namespace gx
