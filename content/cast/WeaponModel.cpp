/*
 * Builds the first-person weapon meshes, and the flash, grenade and rocket that go with them, out
 * of simple coloured shapes. `design()` looks up the fixed points of a weapon, and `held()` models
 * gun and arms around the same origin, so the muzzle and ejection points in the table must follow
 * any change to the shapes in `build()`. Meshes are made at the first request and shared from then
 * on, so a caller that alters one alters it for all its users.
 */
#include "content/cast/WeaponModel.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "content/cast/CastPalette.h"
#include "content/cast/MeshKit.h"
#include "engine/render/Mesh.h"

namespace gx {

using namespace cast;

namespace {

// `design()` indexes this by kind, so the rows must stay in the order of `WeaponKind`. The array's
// size is fixed by `kCount`: a forgotten row would compile and leave a zeroed design at the end.
constexpr std::array<WeaponDesign, WeaponModel::kCount> kDesigns{{
    {WeaponKind::Rifle, "AK_Rig", {0.f, 0.06f, 0.78f}, {0.035f, 0.08f, 0.28f}, {0.24f, -0.26f, 0.48f}},
    {WeaponKind::ShotGun, "ShotGun_Rig", {0.f, 0.07f, 0.8f}, {0.035f, 0.08f, 0.1f}, {0.24f, -0.26f, 0.5f}},
    {WeaponKind::Hand, "Slap_Rig", {0.f, 0.02f, 0.45f}, {0.f, 0.02f, 0.45f}, {0.f, -0.26f, 0.36f}},
    {WeaponKind::Pistol, "Pistol_Rig", {0.f, 0.07f, 0.3f}, {0.03f, 0.09f, 0.12f}, {0.2f, -0.22f, 0.55f}},
    {WeaponKind::Grenade, "Grenade_Rig", {0.f, 0.05f, 0.15f}, {0.f, 0.05f, 0.15f}, {0.24f, -0.26f, 0.42f}},
    {WeaponKind::Launcher, "Launcher_Rig", {0.f, 0.1f, 0.75f}, {0.f, 0.1f, -0.35f}, {0.3f, -0.24f, 0.36f}},
}};

constexpr glm::vec4 kSkin = kSkinTones[1];
constexpr glm::vec4 kSleeve = rgb(60, 75, 95);

// A forearm reaching in from below the view with its hand at `hand`.
void arm(MeshKit& k, glm::vec3 hand, float side) {
  // `side` is 1 for an arm coming from the right and -1 for the left; it mirrors both the sleeve's
  // sideways offset and its turn. A hand at (0, -0.05, 0.03) with side 1 puts the sleeve's middle
  // at (0.05, -0.17, -0.17).
  k.box(hand, {0.08f, 0.09f, 0.1f}, kSkin)
      .box(hand + glm::vec3(side * 0.05f, -0.12f, -0.2f), {0.1f, 0.1f, 0.42f}, kSleeve, {-35.f, side * 10.f, 0.f});
}

// Shared by the held and the thrown grenade so that both look the same; `at` is the middle of the
// ball, and the other parts are placed from it.
void grenadeShape(MeshKit& k, glm::vec3 at) {
  k.ball(at, {0.045f, 0.055f, 0.045f}, rgb(70, 85, 50))
      .box(at + glm::vec3(0.f, 0.06f, 0.f), {0.025f, 0.025f, 0.025f}, kGrey)
      .box(at + glm::vec3(0.02f, 0.055f, 0.f), {0.012f, 0.05f, 0.02f}, kGrey, {0.f, 0.f, -20.f});
}

// Adds the parts in the weapon's own space, barrel along +z. The switch has no default, so a
// compiler that checks enum switches can point out a kind added without a shape.
void build(MeshKit& k, WeaponKind kind) {
  switch (kind) {
    case WeaponKind::Pistol:
      k.box({0.f, 0.06f, 0.15f}, {0.045f, 0.05f, 0.3f}, kGunMetal)
          .box({0.f, -0.02f, 0.03f}, {0.04f, 0.14f, 0.06f}, kBlack, {-15.f, 0.f, 0.f})
          .box({0.f, 0.f, 0.09f}, {0.02f, 0.04f, 0.05f}, kBlack);
      arm(k, {0.f, -0.05f, 0.03f}, 1.f);
      break;
    case WeaponKind::Rifle:
      k.box({0.f, 0.05f, 0.3f}, {0.06f, 0.09f, 0.5f}, kGunMetal)
          .prism({0.f, 0.06f, 0.66f}, 0.015f, 0.26f, kBlack, 6, {90.f, 0.f, 0.f})
          .box({0.f, 0.03f, 0.5f}, {0.05f, 0.05f, 0.2f}, kWood)
          .box({0.f, -0.06f, 0.3f}, {0.04f, 0.16f, 0.07f}, kGunMetal, {-20.f, 0.f, 0.f})
          .box({0.f, -0.02f, 0.08f}, {0.04f, 0.1f, 0.05f}, kWood, {-15.f, 0.f, 0.f})
          .box({0.f, 0.03f, -0.05f}, {0.05f, 0.08f, 0.24f}, kWood)
          .box({0.f, 0.11f, 0.62f}, {0.01f, 0.04f, 0.01f}, kBlack);
      arm(k, {0.f, -0.03f, 0.07f}, 1.f);
      arm(k, {-0.04f, 0.f, 0.48f}, -1.f);
      break;
    case WeaponKind::ShotGun:
      // The quarter turn about x lays a prism along the barrel. This one is centred at 0.45 and
      // 0.7 long, so it ends at 0.45 + 0.35 = 0.8, the muzzle's z in `kDesigns`.
      k.prism({0.f, 0.07f, 0.45f}, 0.022f, 0.7f, kGunMetal, 6, {90.f, 0.f, 0.f})
          .prism({0.f, 0.03f, 0.42f}, 0.02f, 0.55f, kGunMetal, 6, {90.f, 0.f, 0.f})
          .box({0.f, 0.03f, 0.45f}, {0.06f, 0.05f, 0.2f}, kDarkWood)
          .box({0.f, 0.05f, 0.08f}, {0.06f, 0.08f, 0.18f}, kGunMetal)
          .box({0.f, 0.f, -0.12f}, {0.055f, 0.1f, 0.28f}, kDarkWood, {8.f, 0.f, 0.f});
      arm(k, {0.f, -0.02f, 0.05f}, 1.f);
      arm(k, {-0.04f, 0.f, 0.45f}, -1.f);
      break;
    case WeaponKind::Hand:
      arm(k, {0.12f, 0.f, 0.25f}, 1.f);
      arm(k, {-0.12f, 0.f, 0.25f}, -1.f);
      for (float x : {-0.12f, 0.12f}) k.box({x, 0.035f, 0.29f}, {0.085f, 0.03f, 0.04f}, kSkin);
      break;
    case WeaponKind::Grenade:
      // The same point as this kind's `muzzle`, so a thrown grenade starts where the held one was
      // drawn.
      grenadeShape(k, {0.f, 0.05f, 0.15f});
      arm(k, {0.f, 0.f, 0.12f}, 1.f);
      break;
    case WeaponKind::Launcher:
      // Centred at 0.2 and 1.1 long, the tube runs from -0.35 to 0.75: its back end is the
      // design's `ejection` and its front end the `muzzle`.
      k.prism({0.f, 0.1f, 0.2f}, 0.06f, 1.1f, rgb(85, 95, 60), 8, {90.f, 0.f, 0.f})
          .prism({0.f, 0.1f, 0.72f}, 0.07f, 0.08f, kBlack, 8, {90.f, 0.f, 0.f})
          .prism({0.f, 0.1f, -0.33f}, 0.07f, 0.08f, kBlack, 8, {90.f, 0.f, 0.f})
          .box({0.f, 0.f, 0.1f}, {0.04f, 0.14f, 0.06f}, kBlack, {-15.f, 0.f, 0.f})
          .box({-0.08f, 0.16f, 0.25f}, {0.04f, 0.06f, 0.12f}, kGunMetal);
      arm(k, {0.f, -0.06f, 0.08f}, 1.f);
      arm(k, {-0.03f, 0.02f, 0.4f}, -1.f);
      break;
    case WeaponKind::Count:
      break;
  }
}

}  // namespace

// `kind` must be a real weapon: `Count` would index one past the last row, here and in `held()`.
const WeaponDesign& WeaponModel::design(WeaponKind kind) { return kDesigns[static_cast<size_t>(kind)]; }

std::shared_ptr<Mesh> WeaponModel::held(WeaponKind kind) {
  static std::array<std::shared_ptr<Mesh>, kCount> made;
  // A reference, so filling the slot below is what stores the mesh for later calls.
  auto& slot = made[static_cast<size_t>(kind)];
  if (!slot) {
    MeshKit k;
    build(k, kind);
    slot = k.build();
  }
  return slot;
}

// Seen from behind the gun, as the player always sees it: a bright core with flames
// splayed out around the barrel's axis, so it reads as a star and not as a disc.
std::shared_ptr<Mesh> WeaponModel::muzzleFlash() {
  static const auto mesh = [] {
    constexpr int kFlames = 5;
    const float kSplay = glm::radians(40.f), kLength = 0.12f;
    MeshKit k;
    k.ball({0.f, 0.f, 0.03f}, {0.03f, 0.03f, 0.05f}, rgb(255, 245, 190))
        .box({0.f, 0.f, 0.08f}, {0.022f, 0.022f, 0.14f}, kYellow);
    for (int i = 0; i < kFlames; ++i) {
      const float around = glm::two_pi<float>() * static_cast<float>(i) / kFlames;
      // A unit vector 40 degrees off the axis, with the flames 72 degrees apart around it.
      const glm::vec3 d{std::sin(kSplay) * std::cos(around), std::sin(kSplay) * std::sin(around), std::cos(kSplay)};
      // Pitch and yaw that turn +z onto `d`. The pitch is negated because a positive turn about x
      // takes +z towards -y. For the second flame, d is about (0.20, 0.61, 0.77), which gives a
      // pitch near -38 and a yaw near 15 degrees.
      const glm::vec3 degrees{-glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0.f};
      // Centred half a length out, so the inner end of the flame sits on the origin.
      k.box(d * (kLength * 0.5f), {0.018f, 0.018f, kLength}, kOrange, degrees);
    }
    return k.build();
  }();
  return mesh;
}

std::shared_ptr<Mesh> WeaponModel::grenade() {
  static const auto mesh = [] {
    MeshKit k;
    // Centred on the origin, unlike the held one, so the object's position is the grenade's
    // middle.
    grenadeShape(k, glm::vec3(0.f));
    return k.build();
  }();
  return mesh;
}

std::shared_ptr<Mesh> WeaponModel::rocket() {
  // The body reaches from -0.25 to 0.25, and the nose, centred at 0.33 and 0.16 long, starts right
  // where it ends. The final 0 tapers the nose to a point, and two flat boxes cross at the tail as
  // fins.
  static const auto mesh = MeshKit()
                               .prism({0.f, 0.f, 0.f}, 0.045f, 0.5f, rgb(85, 95, 60), 8, {90.f, 0.f, 0.f})
                               .prism({0.f, 0.f, 0.33f}, 0.045f, 0.16f, kRed, 8, {90.f, 0.f, 0.f}, 0.f)
                               .box({0.f, 0.f, -0.22f}, {0.2f, 0.01f, 0.08f}, kGunMetal)
                               .box({0.f, 0.f, -0.22f}, {0.01f, 0.2f, 0.08f}, kGunMetal)
                               .build();
  return mesh;
}

}  // namespace gx
