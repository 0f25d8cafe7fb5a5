#pragma once

class UIManager;

// The on-foot controls of a deer: it walks, looks, jumps, drives and uses the phone like the
// human, but has no hands, so the controls of the weapons (fire, aim, the weapon arrows and
// names, the ammunition counter and the crosshair they aim by) are taken off its screen.
class DeerControls {
 public:
  static void apply(UIManager& ui);
};
