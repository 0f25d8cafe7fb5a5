#pragma once

#include "engine/core/Component.h"

// The player's weapon handler on the first-person camera. Weapons are still to come; the
// director and the HUD already reach it here.
class Shooter : public gx::Component {};
