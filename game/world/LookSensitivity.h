#pragma once

// A look whose sensitivity slow motion puts back to the player's own when it ends; the
// first-person look is one and sits on the main camera.
class LookSensitivity {
 public:
  virtual void ResetSensitivity() = 0;

 protected:
  ~LookSensitivity() = default;
};
