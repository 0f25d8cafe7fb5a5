/*
 * Asks AndroidTool for the paced interstitial whenever the component is enabled.
 */
#include "game/host/EnabledAD.h"

#include "game/host/AndroidTool.h"

void EnabledAD::onEnable() { AndroidTool::single().Ad2Func(); }
