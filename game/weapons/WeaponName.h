#pragma once

#include <string>

#include "game/weapons/WeaponType.h"

// A weapon's name as the player reads it: between the HUD's weapon arrows, on the shop's cards.
const std::string& weaponName(WeaponType type);
