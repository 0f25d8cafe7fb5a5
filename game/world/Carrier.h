#pragma once

// Someone carrying a prop who can be made to let go of it: the player, when the television
// he carries is taken by a secret.
class Carrier {
 public:
  virtual void Drop() = 0;

 protected:
  ~Carrier() = default;
};
