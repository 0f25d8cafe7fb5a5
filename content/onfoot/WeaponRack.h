#pragma once

class Shooter;

// Arms a shooter that the scene left empty-handed: every weapon of the cast under its
// camera, numbered from content/data/weapons.toml, the launcher's rocket and its effects.
class WeaponRack {
 public:
  static void equip(Shooter& shooter);
  // The HUD's name of each weapon, for a shooter armed before the HUD was built.
  static void addIcons(Shooter& shooter);
};
