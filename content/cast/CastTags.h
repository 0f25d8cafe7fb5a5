#pragma once

#include <string_view>

namespace gx::cast {

// Tags the game's rules test on colliders; the literals are part of the scene contract.
inline constexpr std::string_view kPersonTag = "PPL";
inline constexpr std::string_view kRagdollTag = "NPC";
inline constexpr std::string_view kCarTag = "Car";
inline constexpr std::string_view kWheelTag = "Wheel";
inline constexpr std::string_view kDoorZoneTag = "CDoor";
inline constexpr std::string_view kFenceTag = "Fence";
inline constexpr std::string_view kLoosePropTag = "Phzx";
inline constexpr std::string_view kInteractableTag = "Act";
inline constexpr std::string_view kTvTag = "Tv";
inline constexpr std::string_view kMoneyTag = "Money";
inline constexpr std::string_view kAmmoTag = "Ammo";
inline constexpr std::string_view kGrenadeShopTag = "Nade";
inline constexpr std::string_view kHouseDoorTag = "HDoor";
inline constexpr std::string_view kSavePointTag = "Save";

// Layers of the cast, kept clear of the city's (0 and 14 to 16), so views and rays can
// leave people, cars or the held weapon out by mask.
inline constexpr int kPeopleLayer = 8;
inline constexpr int kCarLayer = 9;
inline constexpr int kPropLayer = 10;
inline constexpr int kHeldWeaponLayer = 11;
// Cash that bursts out of a body: it must pass through people, or the body it came out of
// throws it about.
inline constexpr int kPickupLayer = 12;

}  // namespace gx::cast
