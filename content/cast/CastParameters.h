#pragma once

#include <string_view>

// The animation parameters and clip events of the cast's controllers: the behaviour code
// sets these names and offers these operations.
namespace gx::cast::param {

// People. Triggers.
inline constexpr std::string_view kUseMobile = "UseMobile";
inline constexpr std::string_view kSitNAim = "SitNAim";
inline constexpr std::string_view kAngry = "Angry";
inline constexpr std::string_view kHi = "Hi";
inline constexpr std::string_view kDuck = "Duck";
inline constexpr std::string_view kFight = "Fight";
inline constexpr std::string_view kTumble = "Tumble";
inline constexpr std::string_view kRun1 = "Run1";
inline constexpr std::string_view kRun2 = "Run2";
inline constexpr std::string_view kHit = "Hit";  // a flinch on being hurt
// Ints: walk style 1 to 3, dance 1 to 4 (0 none).
inline constexpr std::string_view kWalk = "Walk";
inline constexpr std::string_view kDance = "Dance";
// Bools: an officer standing to shoot; hitting the player in reach.
inline constexpr std::string_view kStand = "Stand";
inline constexpr std::string_view kHitPlayer = "HitPlayer";
// Float, m/s over the ground (the navigation agent's velocity): idle, walk or run.
inline constexpr std::string_view kSpeed = "Speed";

// People's clip events: operations of the person's behaviour.
inline constexpr std::string_view kShootEvent = "Shoot";  // the standing officer's shot
inline constexpr std::string_view kApplyDamageEvent = "ApplyDamage";
inline constexpr std::string_view kHitPlayerEvent = "HitPlayer";          // the punch sound
inline constexpr std::string_view kStopAgentEvent = "StopAgent";          // "true" / "false"
inline constexpr std::string_view kStopAgentAnimEvent = "StopAgentAnim";  // "1" / "0"

// The driver figure in a car: throttle and steering, each -1..1.
inline constexpr std::string_view kDriverSpeed = "speed";
inline constexpr std::string_view kDriverSteer = "steer";

// Deer: Speed as above, and a jump trigger.
inline constexpr std::string_view kJump = "Jump";

// The player's bodies, the deer's and the human's arms: 0 stands, 1 walks, 2 jumps; the deer
// also takes Speed (m/s over the ground) to choose between its walk and its gallop.
inline constexpr std::string_view kManState = "manState";

// Weapons: triggers, and the events their clips call on the weapon.
inline constexpr std::string_view kShoot = "Shoot";
inline constexpr std::string_view kReload = "Reload";
inline constexpr std::string_view kPlayReloadEvent = "PlayReload";
inline constexpr std::string_view kLoadMagazineEvent = "LoadMagazine";
inline constexpr std::string_view kDropShellEvent = "DropShell";
inline constexpr std::string_view kPlayShotEvent = "PlayShot";          // a punch lands
inline constexpr std::string_view kSpawnGrenadeEvent = "SpawnGrenade";  // a throw lets go
inline constexpr std::string_view kShowHandGrenadeEvent = "ShowHandGrenade";

}  // namespace gx::cast::param
