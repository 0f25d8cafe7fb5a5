#pragma once

// What the player has in hand, as the grab probe asks it to choose its buttons. The weapon
// handler beside the probe on the first-person camera is it, so the player never reaches up
// to the weapons.
class HeldWeapon {
 public:
  enum class Held { Nothing, Gun, Grenade, Hand };

  virtual Held held() const = 0;
  // The slapping hand is the one that also takes hold of props and bodies.
  virtual bool holdsSlapRig() const = 0;
  // Whether the weapons are in view in the player's hands; a deer has none.
  virtual bool handsShown() const = 0;

 protected:
  ~HeldWeapon() = default;
};
