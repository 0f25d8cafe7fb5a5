#pragma once

// The player's slap, the first of his weapons, as the super-slap cheat changes how hard it
// hits. The weapon handler on his first-person camera is it, so the director never reaches
// up to the weapons.
class Slap {
 public:
  // False for a player with no weapons at all.
  virtual bool HasSlap() const = 0;
  virtual int SlapDamage() const = 0;
  virtual void SetSlap(int damage, int force) = 0;

 protected:
  ~Slap() = default;
};
