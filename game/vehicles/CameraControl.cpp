/*
 * Places the camera rig by one of two paths, picked by angle: follow() from the physics step in
 * the far view, onAfterFrame() at the drawn seat in first person. SetTargets takes a car and calls
 * Initialize, which resets the distances and snaps the far view behind it. follow() blends the
 * car's heading and ground normal into a frame kept on lookObj, then builds the rig's pose from
 * it. Field of view, shake and drift roll are applied per frame to cam and camAnchor, in local
 * space, on top of that pose.
 */
#include "game/vehicles/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/DrivingAssist.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleEngine.h"
#include "game/startup/Comfort.h"

namespace {

// Vectors shorter than this count as zero, so nothing is divided by a vanishing length.
constexpr float kTiny = 1e-6f;

// Turns direction a towards b by share t of the angle between them; a half turn goes round
// the up axis, where a straight blend would pass through nothing.
glm::vec3 slerpDirection(glm::vec3 a, glm::vec3 b, float t) {
  // A long step can ask for a share above 1, which would swing past b.
  t = std::clamp(t, 0.f, 1.f);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < kTiny) return lb < kTiny ? glm::vec3(0.f, 0.f, 1.f) : b / lb;
  if (lb < kTiny) return a / la;
  a /= la;
  b /= lb;
  const float cosTheta = std::clamp(glm::dot(a, b), -1.f, 1.f);
  const float theta = std::acos(cosTheta);
  if (theta < 1e-4f) return b;
  // Near a half turn the sine below would be a divisor close to zero. For a level a the axis comes
  // out as up: from (0,0,1) to (0,0,-1) with t 0.1 the result is turned 18 degrees about up.
  if (std::sin(theta) < 1e-3f) {
    glm::vec3 axis = glm::cross(a, glm::vec3(0.f, 1.f, 0.f));
    axis = glm::length(axis) < kTiny ? glm::vec3(0.f, 1.f, 0.f) : glm::normalize(glm::cross(axis, a));
    return glm::angleAxis(theta * t, axis) * a;
  }
  const float s = std::sin(theta);
  // The weights keep unit length: at 90 degrees and t 0.5 both are about 0.707.
  return a * (std::sin((1.f - t) * theta) / s) + b * (std::sin(t * theta) / s);
}

// The fallback is returned as given, not normalized; follow() passes zero where it wants no shift
// at all.
glm::vec3 normalizedOr(glm::vec3 v, glm::vec3 fallback) {
  const float l = glm::length(v);
  return l > kTiny ? v / l : fallback;
}

// A look rotation that keeps the last good one when the axes say nothing (a forward of
// zero, or forward along up).
glm::quat lookOr(glm::vec3 forward, glm::vec3 up, glm::quat fallback) {
  // The 0.9999 limit below rejects a forward within about 0.8 degrees of up or down, where no
  // sideways axis can be relied on.
  if (glm::length(forward) < kTiny) return fallback;
  glm::vec3 f = glm::normalize(forward);
  glm::vec3 u = normalizedOr(up, glm::vec3(0.f, 1.f, 0.f));
  if (std::abs(glm::dot(f, u)) > 0.9999f) return fallback;
  return gx::math::lookRotation(f, u);
}

}  // namespace

void CameraControl::defineOperations(gx::Operations<CameraControl>& ops) {
  // The name has to match the string that onStart gives to invokeRepeating.
  ops.add("SetBumpRotation", &CameraControl::SetBumpRotation);
}

void CameraControl::onStart() {
  tr = object();
  cam = object().getInChildren<gx::Camera>(true);
  Initialize();
  // Without camera shake the nitrous only widens the view.
  if (Comfort::read(runtime().prefs()).cameraShake) invokeRepeating("SetBumpRotation", 1.f, kShakePeriod);
}

void CameraControl::onDestroy() {
  // Initialize creates lookObj as an object of its own, so the rig removes it here.
  if (lookObj) object().world().destroy(*lookObj);
}

void CameraControl::SetTargets(gx::Object& car, gx::Object* firstPersonView) {
  target = car;
  // Without a seat object the first-person view uses the car's own pose.
  FPVTarget = firstPersonView ? firstPersonView : &car;
  motor = car.getInChildren<gx::VehicleEngine>(true);
  assist = car.getInChildren<gx::DrivingAssist>(true);
  stunt = car.getInChildren<gx::StuntDetector>(true);
  Initialize();
}

// With these empty neither onPhysicsStep nor the first-person branch places the rig, so it stays
// where it was.
void CameraControl::ClearTarget() {
  target.reset();
  FPVTarget.reset();
  targetBody.reset();
}

void CameraControl::Initialize() {
  // Starting again from the ini values keeps the car's extras from piling up: 5.5 plus an extra of
  // 1 gives 6.5 however often this runs.
  height = iniHeight;
  distance = iniDist;
  if (!lookObj) lookObj = object().world().create("Camera Looker");
  if (!target) return;
  vp = target->get<gx::Vehicle>();
  if (vp) {
    distance += vp->cameraDistance;
    height += vp->cameraHeight;
  }
  forwardLook = gx::math::forward(target->transform().rotation());
  upLook = gx::math::up(target->transform().rotation());
  targetForward = forwardLook;
  targetBody = target->get<gx::RigidBody>();
  // Straight behind the new car at once, instead of swinging in from wherever the last one
  // left the rig.
  if (angle == CameraAngle::Far) follow(0.f);
}

void CameraControl::SetInput(float x, float y) {
  xInput = x;
  yInput = y;
}

void CameraControl::SetBumpRotation() {
  gx::Random& r = runtime().random();
  tarZRot = static_cast<float>(r.range(-1, 1));
  const glm::vec2 p = r.insideUnitCircle() / 20.f;
  tarPos = {p.x, p.y, 0.f};
}

void CameraControl::onPhysicsStep() {
  if (angle != CameraAngle::Far || !target || !targetBody) return;
  // k scales the blends to the step length: without a Vehicle a 0.02 s step gives 2, so a 0.05
  // share becomes 0.1.
  follow(vp ? vp->stepFactor() : runtime().time().fixedDeltaTime() / 0.01f);
}

void CameraControl::follow(float k) {
  gx::Vehicle* car = vp.get();
  const glm::vec3 carPos = target->transform().position();
  if (car && car->groundedWheelCount() > 0) {
    glm::vec3 heading = car->groundFrame().forward;
    if (stayFlat) heading.y = 0.f;
    // A car standing on its nose has no level heading: keep the last one.
    if (glm::length(heading) > kTiny) targetForward = heading;
  }
  targetUp = stayFlat ? (car ? car->worldUp() : glm::vec3(0.f, 1.f, 0.f))
                      : (car ? car->groundFrame().up : gx::math::up(target->transform().rotation()));

  // Zero input is handled apart because it cannot be normalized. A yInput of -1 alone gives
  // (0,0,-1), the look back.
  const glm::vec3 wanted = (xInput != 0.f || yInput != 0.f) ? glm::normalize(glm::vec3(xInput, 0.f, yInput))
                                                             : glm::vec3(0.f, 0.f, 1.f);
  lookDir = slerpDirection(lookDir, wanted, 0.1f * k);

  const float yawRate = targetBody ? glm::dot(targetBody->angularVelocity(), glm::vec3(0.f, 1.f, 0.f)) : 0.f;
  smoothYRot += (yawRate - smoothYRot) * std::clamp(0.02f * k, 0.f, 1.f);

  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  glm::vec3 upAim = targetUp;
  if (physics && !stayFlat) {
    if (auto hit = physics->raycast(carPos, -normalizedOr(targetUp, {0.f, 1.f, 0.f}), kProbeLength, castMask)) {
      // A wall or a steep bank under the wheels is not the ground to lean with.
      if (glm::dot(hit->normal, targetUp) > 0.5f) upAim = hit->normal;
    }
  }
  upLook = gx::math::lerp(upLook, upAim, 0.05f * k);
  forwardLook = gx::math::lerp(forwardLook, targetForward, 0.05f * k);
  // Initialize passes k = 0, which makes the blend shares zero, so the heading has to be set
  // outright to snap.
  if (k == 0.f) forwardLook = targetForward;

  const glm::quat frame = lookOr(forwardLook, upLook, lookObj ? lookObj->transform().rotation() : glm::quat(1, 0, 0, 0));
  if (lookObj) lookObj->transform().setPositionAndRotation(carPos, frame);

  const float s = smoothYRot;
  // Bends the view with the smoothed yaw rate. With lookDir (0,0,1) and s = 1, d is about (-0.19,
  // 0, 0.98), and since the offset runs along -d the rig swings to the frame's +x side; s = 0
  // leaves lookDir alone.
  const glm::vec3 d = normalizedOr(lookDir - glm::vec3(std::sin(s), 0.f, std::cos(s)) * std::abs(s) * 0.2f, lookDir);
  const float speed = car ? car->speed() : glm::length(targetBody->velocity());
  // Speed adds distance up to a cap: 20 adds 1, and 40 or more adds 2.
  const glm::vec3 offset = -d * distance - d * std::min(0.05f * speed, 2.f) + glm::vec3(0.f, height, 0.f);
  const glm::vec3 w = carPos + frame * offset;

  glm::vec3 at = w;
  if (physics) {
    if (auto hit = physics->linecast(carPos, w, castMask)) {
      const float nearClip = cam ? cam->nearClip : 0.3f;
      // Steps from the hit back towards the car by the near clip distance plus 0.3, so that the
      // near plane does not cut into the wall.
      at = hit->point + normalizedOr(carPos - w, glm::vec3(0.f)) * (nearClip + 0.3f);
    }
  }
  // Faces along d, not at the car, so the height offset does not tilt the view down.
  const glm::quat facing = lookOr(frame * d, frame * glm::vec3(0.f, 1.f, 0.f), transform().rotation());
  transform().setPositionAndRotation(at, facing);
}

void CameraControl::onAfterFrame() {
  const float dt = runtime().time().deltaTime();
  if (motor && cam) {
    const bool boosting = motor->boosting();
    gx::Transform& c = cam->transform();
    // The share grows with dt: at 60 frames a second the first boosted frame widens 60 by about
    // 0.67.
    cam->fieldOfView = gx::math::lerp(cam->fieldOfView, boosting ? 80.f : 60.f, 2.f * dt);
    c.setLocalPosition(gx::math::lerp(c.localPosition(), boosting ? tarPos : glm::vec3(0.f), 20.f * dt));
    // Brings the angle into a signed range, so a roll of 359 counts as -1 and eases back the short
    // way.
    const float roll = gx::math::deltaAngle(0.f, gx::math::eulerAngles(c.localRotation()).z);
    const float toward = boosting ? tarZRot : 0.f;
    c.setLocalRotation(gx::math::euler(0.f, 0.f, gx::math::lerp(roll, toward, 30.f * dt)));
  }
  if (camAnchor) {
    gx::Transform& a = camAnchor->transform();
    float wantedRoll = 0.f;
    float rate = 3.f;
    if (stunt && stunt->drifting() && targetBody) {
      // Rolls against the turn: a yaw rate of 1 rad/s asks for -5 degrees.
      wantedRoll = -5.f * glm::dot(targetBody->angularVelocity(), glm::vec3(0.f, 1.f, 0.f));
      rate = 2.f;
    }
    const float roll = gx::math::deltaAngle(0.f, gx::math::eulerAngles(a.localRotation()).z);
    a.setLocalRotation(gx::math::euler(0.f, 0.f, gx::math::lerp(roll, wantedRoll, rate * dt)));
  }
  if (angle == CameraAngle::FirstPerson && FPVTarget) {
    // At the eyes of the car as it is drawn, between its last two steps, or the dashboard
    // would shake in front of the driver.
    const glm::mat4 seat = runtime().drawnPose(*FPVTarget);
    // Normalizing the columns strips any scale, since quat_cast expects a pure rotation.
    const glm::mat3 turn(glm::normalize(glm::vec3(seat[0])), glm::normalize(glm::vec3(seat[1])),
                         glm::normalize(glm::vec3(seat[2])));
    transform().setPositionAndRotation(glm::vec3(seat[3]), glm::quat_cast(turn));
  }
}
