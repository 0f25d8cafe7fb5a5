/*
 * Poses the humanoid rig from formulas instead of recorded keyframes. A table pairs clip names
 * with functions that turn a phase, and for some clips the values a and b, into bone angles and a
 * root lift. The functions hold no state between calls, so the caller alone decides timing and
 * looping. Pose::set replaces a bone's rotation rather than adding to it, so a clip that changes
 * what gait wrote must do so after calling it. Bones a clip doesn't write keep what the pose held.
 */
#include "engine/anim/HumanoidPoses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/HumanoidRig.h"
#include "engine/core/Math.h"

// Angles in degrees. A limb hanging down swings forward with a negative pitch; a spine or head
// leans forward with a positive one. Left limbs sit at -x.
namespace gx {

namespace {
namespace B = HumanoidBone;
constexpr float kTau = 2.f * math::kPi;

// Whole cycles bring the wave back to 0 at phase 1, so looping clips join without a jump;
// wave(0.25) is 1, wave(0.25, 2) is 0.
float wave(float phase, float cycles = 1.f) { return std::sin(kTau * cycles * phase); }
// 0 at both ends of a one-shot clip, 1 at its middle.
float bump(float t) { return std::sin(math::kPi * std::clamp(t, 0.f, 1.f)); }
// Eases from 0 to 1 with no slope at either edge and holds those values outside them. The edges
// must differ, since their gap is a divisor. smooth(0.3, 0.5, 0.4) gives x = 0.5 and returns 0.5.
float smooth(float edge0, float edge1, float t) {
  const float x = math::clamp01((t - edge0) / (edge1 - edge0));
  return x * x * (3.f - 2.f * x);
}

// Assigns rootLift outright, so a caller that wants another height must set it afterwards.
void sitLegs(Pose& p) {
  p.rootLift = -0.45f;
  p.set(B::UpperLegL, {-90.f, 0.f, 0.f});
  p.set(B::UpperLegR, {-90.f, 0.f, 0.f});
  p.set(B::LowerLegL, {85.f, 0.f, 0.f});
  p.set(B::LowerLegR, {85.f, 0.f, 0.f});
}

void pistolArms(Pose& p) {
  p.set(B::UpperArmR, {-90.f, 0.f, 0.f});
  // Zero is written on purpose: it clears any elbow bend the pose already held, keeping the gun
  // arm straight.
  p.set(B::LowerArmR, {0.f, 0.f, 0.f});
  p.set(B::UpperArmL, {-80.f, 30.f, 0.f});
  p.set(B::LowerArmL, {-20.f, 0.f, 0.f});
}

// One stride per cycle; `amount` scales it, so a walk at speed 0 is standing still.
void gait(Pose& p, float phase, float amount, float legSwing, float knee, float armSwing, float elbow, float bob) {
  // The cosine is the sine's rate of change, so it tells which leg is moving forward. At phase
  // 0.25 s is 1 and c is 0: the left leg is at its furthest forward, the right furthest back, both
  // knees straight.
  const float s = wave(phase), c = std::cos(kTau * phase);
  p.set(B::UpperLegL, {-legSwing * amount * s, 0.f, 0.f});
  p.set(B::UpperLegR, {legSwing * amount * s, 0.f, 0.f});
  // Clamping at 0 bends a knee just while its own leg travels forward; on the way back the knee
  // stays straight.
  p.set(B::LowerLegL, {knee * amount * std::max(0.f, c), 0.f, 0.f});
  p.set(B::LowerLegR, {knee * amount * std::max(0.f, -c), 0.f, 0.f});
  // Arms swing against the leg on the same side. The 6 degree roll is not scaled by the amount, so
  // the arms stay a little off the body even when standing still.
  p.set(B::UpperArmL, {armSwing * amount * s, 0.f, -6.f});
  p.set(B::UpperArmR, {-armSwing * amount * s, 0.f, 6.f});
  p.set(B::LowerArmL, {-elbow * amount, 0.f, 0.f});
  p.set(B::LowerArmR, {-elbow * amount, 0.f, 0.f});
  p.set(B::Spine, {0.f, 5.f * amount * s, 0.f});
  // Lowest when the legs are furthest apart, which happens twice a cycle; a walk at amount 1 sinks
  // to -0.04 at phases 0.25 and 0.75.
  p.rootLift = -bob * amount * std::fabs(s);
}

void idle(Pose& p, const PoseInput& in) {
  p.set(B::Spine, {1.5f * wave(in.phase), 0.f, 0.f});
  p.set(B::Head, {0.f, 4.f * wave(in.phase), 0.f});
  p.set(B::UpperArmL, {0.f, 0.f, -5.f});
  p.set(B::UpperArmR, {0.f, 0.f, 5.f});
}

// A negative value would bend the knees the wrong way, so it becomes 0; 2 becomes 1.5, which makes
// a walk swing its legs 45 degrees.
float stride(const PoseInput& in) { return std::clamp(in.a, 0.f, 1.5f); }

void walk(Pose& p, const PoseInput& in) { gait(p, in.phase, stride(in), 30.f, 35.f, 20.f, 10.f, 0.04f); }

void walkHappy(Pose& p, const PoseInput& in) {
  const float k = stride(in);
  gait(p, in.phase, k, 32.f, 40.f, 35.f, 30.f, 0.07f);
  p.set(B::Head, {0.f, 0.f, 8.f * k * wave(in.phase)});
}

void walkHurried(Pose& p, const PoseInput& in) {
  const float k = stride(in);
  gait(p, in.phase, k, 38.f, 45.f, 25.f, 40.f, 0.05f);
  // Replaces the spine rotation from gait, so the twist has to be given again next to the forward
  // lean.
  p.set(B::Spine, {10.f * k, 4.f * k * wave(in.phase), 0.f});
}

void run(Pose& p, const PoseInput& in) {
  const float k = stride(in);
  gait(p, in.phase, k, 55.f, 95.f, 45.f, 80.f, 0.06f);
  p.set(B::Spine, {12.f * k, 6.f * k * wave(in.phase), 0.f});
  // Added to the bob that gait assigned, so it must follow that call. At k = 1 the lift runs from
  // 0.03 down to -0.03.
  p.rootLift += 0.03f * k;
}

void duck(Pose& p, const PoseInput& in) {
  p.rootLift = -0.45f;
  p.set(B::UpperLegL, {-100.f, 0.f, -8.f});
  p.set(B::UpperLegR, {-100.f, 0.f, 8.f});
  p.set(B::LowerLegL, {115.f, 0.f, 0.f});
  p.set(B::LowerLegR, {115.f, 0.f, 0.f});
  // Four small waves a cycle make a tremble between 33 and 37 degrees.
  p.set(B::Spine, {35.f + 2.f * wave(in.phase, 4.f), 0.f, 0.f});
  p.set(B::Head, {20.f, 0.f, 0.f});
  // Hands over the head.
  p.set(B::UpperArmL, {-150.f, 0.f, -15.f});
  p.set(B::UpperArmR, {-150.f, 0.f, 15.f});
  p.set(B::LowerArmL, {-70.f, 0.f, 0.f});
  p.set(B::LowerArmR, {-70.f, 0.f, 0.f});
}

void dance1(Pose& p, const PoseInput& in) {
  const float s = wave(in.phase, 2.f);
  // Both arms get the same roll sign, so they sway to the same side together instead of opening
  // and closing.
  p.set(B::UpperArmL, {-160.f, 0.f, -20.f * s});
  p.set(B::UpperArmR, {-160.f, 0.f, -20.f * s});
  p.set(B::Hips, {0.f, 15.f * wave(in.phase), 0.f});
  // The absolute value of a two-cycle wave peaks four times, giving four hops per clip cycle.
  p.rootLift = 0.05f * std::fabs(s);
}

void dance2(Pose& p, const PoseInput& in) {
  const float s = wave(in.phase, 2.f);
  p.set(B::Hips, {0.f, 0.f, 8.f * s});
  // The clamps let one leg at a time step out: s = 1 rolls the left by -10 and leaves the right at
  // 0, s = -1 does the reverse.
  p.set(B::UpperLegL, {0.f, 0.f, -10.f * std::max(0.f, s)});
  p.set(B::UpperLegR, {0.f, 0.f, 10.f * std::max(0.f, -s)});
  p.set(B::UpperArmL, {-60.f + 30.f * s, 0.f, -10.f});
  p.set(B::UpperArmR, {-60.f - 30.f * s, 0.f, 10.f});
  p.set(B::LowerArmL, {-60.f, 0.f, 0.f});
  p.set(B::LowerArmR, {-60.f, 0.f, 0.f});
  p.set(B::Head, {0.f, 0.f, -6.f * s});
}

void dance3(Pose& p, const PoseInput& in) {
  const float s = wave(in.phase, 2.f), c = std::cos(kTau * 2.f * in.phase);
  // Turns the cosine into a 0..1 depth: 0 at phase 0, 1 at 0.25, 0 again at 0.5, so the loop
  // starts and ends upright.
  const float squat = 0.5f * (1.f - c);
  p.rootLift = -0.12f * squat;
  p.set(B::UpperLegL, {-30.f * squat, 0.f, 0.f});
  p.set(B::UpperLegR, {-30.f * squat, 0.f, 0.f});
  p.set(B::LowerLegL, {55.f * squat, 0.f, 0.f});
  p.set(B::LowerLegR, {55.f * squat, 0.f, 0.f});
  p.set(B::Spine, {0.f, 25.f * s, 0.f});
  p.set(B::UpperArmL, {0.f, 0.f, -80.f});
  p.set(B::UpperArmR, {0.f, 0.f, 80.f});
}

// Points up to one side, then down to the other, twice a cycle.
void dance4(Pose& p, const PoseInput& in) {
  // Folding the doubled phase plays the gesture twice. The arm is fully up at phases 0.125 and
  // 0.625 and stays down from 0.25 to 0.5.
  const float up = smooth(0.f, 0.25f, std::fmod(in.phase * 2.f, 1.f)) *
                   (1.f - smooth(0.25f, 0.5f, std::fmod(in.phase * 2.f, 1.f)));
  p.set(B::UpperArmR, {-40.f - 110.f * up, 0.f, 20.f + 20.f * up});
  p.set(B::UpperArmL, {-30.f, 0.f, -10.f});
  p.set(B::LowerArmL, {-90.f, 0.f, 0.f});
  p.set(B::Hips, {0.f, 0.f, -6.f + 12.f * up});
  p.set(B::UpperLegR, {-15.f * up, 0.f, 6.f});
  p.set(B::Head, {-10.f * up, 15.f * up, 0.f});
}

void aimPistol(Pose& p, const PoseInput& in) {
  pistolArms(p);
  p.set(B::Spine, {2.f, 0.5f * wave(in.phase), 0.f});
}

void aimRifle(Pose& p, const PoseInput& in) {
  p.set(B::UpperArmR, {-70.f, -10.f, 20.f});
  p.set(B::LowerArmR, {-60.f, 0.f, 0.f});
  p.set(B::UpperArmL, {-85.f, 25.f, 0.f});
  p.set(B::LowerArmL, {-10.f, 0.f, 0.f});
  p.set(B::Spine, {3.f, -10.f + 0.5f * wave(in.phase), 0.f});
}

// The fist is furthest out at the middle of the clip, where its impact event belongs.
void punch(Pose& p, const PoseInput& in) {
  // At phase 0.5 the upper arm reaches -90 and the elbow opens to 0, a level straight arm; at both
  // ends it is back at -30 and -100.
  const float reach = bump(in.phase);
  p.set(B::UpperArmR, {-30.f - 60.f * reach, 0.f, 0.f});
  p.set(B::LowerArmR, {-100.f * (1.f - reach), 0.f, 0.f});
  p.set(B::UpperArmL, {-40.f, 0.f, 0.f});
  p.set(B::LowerArmL, {-100.f, 0.f, 0.f});
  p.set(B::Spine, {5.f, 15.f * reach, 0.f});
}

// A left jab in the first half of the cycle, a right in the second.
void fight(Pose& p, const PoseInput& in) {
  // The clamp inside bump keeps the right arm at guard until phase 0.5 and the left one after it.
  // At 0.25 left is 1 and right is 0, turning the spine to -12.
  const float left = bump(in.phase * 2.f), right = bump(in.phase * 2.f - 1.f);
  p.set(B::UpperArmL, {-40.f - 50.f * left, 0.f, 0.f});
  p.set(B::LowerArmL, {-100.f * (1.f - left), 0.f, 0.f});
  p.set(B::UpperArmR, {-40.f - 50.f * right, 0.f, 0.f});
  p.set(B::LowerArmR, {-100.f * (1.f - right), 0.f, 0.f});
  p.set(B::Spine, {8.f, 12.f * (right - left), 0.f});
  p.set(B::UpperLegL, {-15.f, 0.f, 0.f});
  p.set(B::LowerLegR, {10.f, 0.f, 0.f});
}

// A baton swung down from over the head once a cycle.
void hitPlayer(Pose& p, const PoseInput& in) {
  // Raised until 0.3, fully down from 0.5 to 0.7, raised again by 1, so the arm pitch goes from
  // -160 to -40 and back before the loop repeats.
  const float down = smooth(0.3f, 0.5f, in.phase) * (1.f - smooth(0.7f, 1.f, in.phase));
  p.set(B::UpperArmR, {-160.f + 120.f * down, 0.f, 10.f});
  p.set(B::LowerArmR, {-40.f * (1.f - down), 0.f, 0.f});
  p.set(B::Spine, {-5.f + 20.f * down, 0.f, 0.f});
}

// Wind up over the shoulder, release at 0.5 (the throw's release event), follow through.
void throwing(Pose& p, const PoseInput& in) {
  const float t = in.phase;
  const float windup = smooth(0.f, 0.4f, t), release = smooth(0.4f, 0.55f, t), rest = smooth(0.6f, 1.f, t);
  // The three weights add up to 0 at the end, so the arm's pitch returns to rest. It is -160 at
  // 0.4, about -86 at 0.5, and holds -60 between 0.55 and 0.6.
  const float arm = -160.f * windup + 100.f * release + 60.f * rest;
  p.set(B::UpperArmR, {arm, 0.f, 10.f * windup});
  p.set(B::LowerArmR, {-90.f * windup * (1.f - release), 0.f, 0.f});
  p.set(B::Spine, {-10.f * windup + 30.f * release * (1.f - rest), 20.f * windup * (1.f - release), 0.f});
  p.set(B::UpperArmL, {-45.f * windup * (1.f - rest), 0.f, 0.f});
}

void hit(Pose& p, const PoseInput& in) {
  // One weight scales every offset, so the recoil grows from rest, peaks at phase 0.5 and fades
  // out again.
  const float k = bump(in.phase);
  p.set(B::Spine, {-25.f * k, 0.f, 0.f});
  p.set(B::Head, {-20.f * k, 0.f, 0.f});
  p.set(B::UpperArmL, {-20.f * k, 0.f, -30.f * k});
  p.set(B::UpperArmR, {-20.f * k, 0.f, 30.f * k});
  p.rootLift = -0.05f * k;
}

void phone(Pose& p, const PoseInput& in) {
  p.set(B::UpperArmR, {-25.f, 0.f, 10.f});
  p.set(B::LowerArmR, {-110.f, 0.f, 0.f});
  p.set(B::Head, {25.f, 3.f * wave(in.phase), 0.f});
  p.set(B::UpperArmL, {0.f, 0.f, -5.f});
}

void sitAim(Pose& p, const PoseInput& in) {
  // The two helpers write different bones and leave the spine alone, so their order doesn't
  // matter.
  sitLegs(p);
  pistolArms(p);
  p.set(B::Spine, {5.f, 0.5f * wave(in.phase), 0.f});
}

void angry(Pose& p, const PoseInput& in) {
  // Applied with opposite signs, so the fists shake in alternation: when one arm is at -30 the
  // other is at -50.
  const float shake = 10.f * wave(in.phase, 4.f);
  p.set(B::UpperArmL, {-40.f + shake, 0.f, -20.f});
  p.set(B::UpperArmR, {-40.f - shake, 0.f, 20.f});
  p.set(B::LowerArmL, {-100.f, 0.f, 0.f});
  p.set(B::LowerArmR, {-100.f, 0.f, 0.f});
  p.set(B::Spine, {10.f, 0.f, 0.f});
  p.set(B::Head, {-5.f + 5.f * wave(in.phase, 2.f), 0.f, 0.f});
}

// Knocked over backwards, a moment on the ground, back up.
void tumble(Pose& p, const PoseInput& in) {
  // Down by 0.35, held until 0.65, up again at 1; scaling the offsets by it starts and ends the
  // written bones at rest.
  const float down = smooth(0.f, 0.35f, in.phase) * (1.f - smooth(0.65f, 1.f, in.phase));
  p.set(B::Hips, {-75.f * down, 0.f, 0.f});
  p.rootLift = -0.75f * down;
  p.set(B::UpperLegL, {-50.f * down, 0.f, 0.f});
  p.set(B::UpperLegR, {-35.f * down, 0.f, 0.f});
  p.set(B::LowerLegL, {40.f * down, 0.f, 0.f});
  p.set(B::UpperArmL, {-90.f * down, 0.f, -60.f * down});
  p.set(B::UpperArmR, {-90.f * down, 0.f, 60.f * down});
  p.set(B::Head, {25.f * down, 0.f, 0.f});
}

// Seated at the wheel; a is the throttle, b the steering (-1 left .. 1 right).
void drive(Pose& p, const PoseInput& in) {
  sitLegs(p);
  // Clamped so that out-of-range input can't pull the arms off the wheel. Full right steering puts
  // the left arm at -70 and the right at -40.
  const float steer = std::clamp(in.b, -1.f, 1.f), throttle = std::clamp(in.a, -1.f, 1.f);
  p.set(B::UpperArmL, {-55.f - 15.f * steer, 0.f, 0.f});
  p.set(B::UpperArmR, {-55.f + 15.f * steer, 0.f, 0.f});
  p.set(B::LowerArmL, {-35.f, 0.f, 0.f});
  p.set(B::LowerArmR, {-35.f, 0.f, 0.f});
  p.set(B::Spine, {-4.f * throttle, 0.f, -6.f * steer});
  p.set(B::Head, {0.f, 10.f * steer, 0.f});
}

void greet(Pose& p, const PoseInput& in) {
  const float up = bump(in.phase);
  p.set(B::UpperArmR, {-40.f * up, 0.f, 150.f * up});
  // Multiplying by the raise fades the three forearm swings in and out with the arm.
  p.set(B::LowerArmR, {0.f, 0.f, 25.f * up * wave(in.phase, 3.f)});
  p.set(B::Head, {-5.f * up, 0.f, 0.f});
}

// Clips are found by these strings, not by function name: "throw" is a C++ keyword and "wave" is
// already the helper above. The size must match the list, as a larger one would leave entries with
// an empty name and a null function.
constexpr std::array<NamedPose, 23> kPoses{{
    {"idle", idle},
    {"walk", walk},
    {"walkHappy", walkHappy},
    {"walkHurried", walkHurried},
    {"run", run},
    {"duck", duck},
    {"dance1", dance1},
    {"dance2", dance2},
    {"dance3", dance3},
    {"dance4", dance4},
    {"aimPistol", aimPistol},
    {"aimRifle", aimRifle},
    {"punch", punch},
    {"fight", fight},
    {"hitPlayer", hitPlayer},
    {"throw", throwing},
    {"hit", hit},
    {"phone", phone},
    {"sitAim", sitAim},
    {"angry", angry},
    {"tumble", tumble},
    {"drive", drive},
    {"wave", greet},
}};
}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const NamedPose> humanoidPoses() { return kPoses; }

}  // namespace gx
