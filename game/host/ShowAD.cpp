/*
 * Asks for an interstitial at once, or counts taps in x: with n = 3 the third tap asks and x
 * returns to 0.
 */
#include "game/host/ShowAD.h"

#include "game/host/AndroidTool.h"

void ShowAD::Click() { AndroidTool::single().Ad2Func(); }

void ShowAD::Clickx(int n) {
  x += 1;
  if (x >= n) {
    x = 0;
    AndroidTool::single().Ad2Func();
  }
}
