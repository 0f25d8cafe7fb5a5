#include "engine/anim/DeerPoses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/DeerRig.h"
#include "engine/core/Math.h"

// Angles in degrees; a leg swings forward with a negative pitch, the neck bows with a positive one.
namespace gx {

namespace {
namespace B = DeerBone;
constexpr float kTau = 2.f * math::kPi;

float smooth(float edge0, float edge1, float t) {
  const float x = math::clamp01((t - edge0) / (edge1 - edge0));
  return x * x * (3.f - 2.f * x);
}

void leg(Pose& p, int upper, float swing, float knee) {
  p.set(upper, {swing, 0.f, 0.f});
  p.set(upper + 1, {knee, 0.f, 0.f});
}

// Grazing: the head goes down to the grass and comes up to look round.
void idle(Pose& p, const PoseInput& in) {
  const float down = smooth(0.1f, 0.3f, in.phase) * (1.f - smooth(0.6f, 0.8f, in.phase));
  p.set(B::Neck, {70.f * down, 0.f, 0.f});
  p.set(B::Head, {15.f * down, 10.f * std::sin(kTau * in.phase) * (1.f - down), 0.f});
}

// Diagonal pairs move together; `a` scales the stride.
void walk(Pose& p, const PoseInput& in) {
  const float k = std::clamp(in.a, 0.f, 1.5f), s = std::sin(kTau * in.phase), c = std::cos(kTau * in.phase);
  leg(p, B::LegFL, -25.f * k * s, -30.f * k * std::max(0.f, c));
  leg(p, B::LegBR, -25.f * k * s, 30.f * k * std::max(0.f, c));
  leg(p, B::LegFR, 25.f * k * s, -30.f * k * std::max(0.f, -c));
  leg(p, B::LegBL, 25.f * k * s, 30.f * k * std::max(0.f, -c));
  p.set(B::Neck, {-5.f * k * std::fabs(s), 0.f, 0.f});
  p.rootLift = -0.03f * k * std::fabs(s);
}

// A gallop: the front pair reaches while the back pair pushes.
void run(Pose& p, const PoseInput& in) {
  const float k = std::clamp(in.a, 0.f, 1.5f), s = std::sin(kTau * in.phase), c = std::cos(kTau * in.phase);
  leg(p, B::LegFL, -45.f * k * s, -50.f * k * std::max(0.f, c));
  leg(p, B::LegFR, -40.f * k * s, -50.f * k * std::max(0.f, c));
  leg(p, B::LegBL, -40.f * k * c, 45.f * k * std::max(0.f, s));
  leg(p, B::LegBR, -45.f * k * c, 45.f * k * std::max(0.f, s));
  p.set(B::Body, {6.f * k * s, 0.f, 0.f});
  p.set(B::Neck, {-10.f * k * c, 0.f, 0.f});
  p.rootLift = 0.08f * k * std::fabs(s);
}

// Crouch, leap with the legs tucked, land.
void jump(Pose& p, const PoseInput& in) {
  const float t = in.phase;
  const float crouch = smooth(0.f, 0.15f, t) * (1.f - smooth(0.15f, 0.25f, t)) + smooth(0.85f, 0.95f, t) *
                                                                                     (1.f - smooth(0.95f, 1.f, t));
  const float air = std::sin(math::kPi * math::clamp01((t - 0.2f) / 0.7f));
  leg(p, B::LegFL, -60.f * air, -80.f * air);
  leg(p, B::LegFR, -60.f * air, -80.f * air);
  leg(p, B::LegBL, 50.f * air, 70.f * air);
  leg(p, B::LegBR, 50.f * air, 70.f * air);
  p.set(B::Body, {-10.f * air * (1.f - t) + 10.f * air * t, 0.f, 0.f});
  p.rootLift = -0.15f * crouch + 0.6f * air;
}

constexpr std::array<NamedPose, 4> kPoses{{{"idle", idle}, {"walk", walk}, {"run", run}, {"jump", jump}}};
}  // namespace

std::span<const NamedPose> deerPoses() { return kPoses; }

}  // namespace gx
