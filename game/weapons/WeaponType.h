#pragma once

// Stored as an int in scene data and save files, so the values are fixed.
enum class WeaponType { Rifle = 0, ShotGun = 1, Hand = 2, Pistol = 3, Grenade = 4, launcher = 5 };
