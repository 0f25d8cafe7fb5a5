/*
 * Turns a stream of per-step motion samples into a stunt line and a running score. Each sample
 * passes the crash check first; while a crash is showing, stunts in progress are thrown away
 * unpaid, otherwise the drift and then the air state advance. A drift or jump pays only when it
 * ends, through addPoints, which also tells the listener. The text is rebuilt last, so it reflects
 * the state after the step.
 */
#include "engine/vehicle/StuntDetector.h"

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/vehicle/StuntText.h"
#include "engine/vehicle/Vehicle.h"

namespace gx {

namespace {
constexpr int kPitch = 0, kYaw = 1, kRoll = 2;

glm::vec3 flatten(glm::vec3 v, glm::vec3 up) { return v - up * glm::dot(v, up); }
}  // namespace

void StuntDetector::onPhysicsStep() {
  if (Vehicle* vehicle = object().get<Vehicle>()) observe(vehicle->motion(), runtime().time().fixedDeltaTime());
}

// Clearing haveLast_ keeps the first step after switching on again from comparing its speed with a
// stale one and seeing a crash.
void StuntDetector::onDisable() {
  dropStunts();
  crashTimer_ = 0.f;
  upsideDownTimer_ = 0.f;
  haveLast_ = false;
  text_.clear();
}

void StuntDetector::observe(const VehicleMotion& m, float dt) {
  // Written as a negation so that a NaN step is rejected along with zero and negative ones.
  if (!(dt > 0.f)) return;
  updateCrash(m, dt);
  if (crashed()) {
    dropStunts();
  } else {
    updateDrift(m, dt);
    updateAir(m, dt);
  }
  // Stored during a crash too, so the next comparison always spans a single step.
  lastVelocity_ = m.velocity;
  haveLast_ = true;
  refreshText();
}

void StuntDetector::updateCrash(const VehicleMotion& m, float dt) {
  // Counted down before the checks below, so a new crash gets its full show time.
  crashTimer_ = std::max(0.f, crashTimer_ - dt);
  // Compares speeds, not directions: a sharp turn at steady speed is no crash, while dropping from
  // 20 to 7 m/s loses 13 and passes the default 12.
  const bool hardHit = haveLast_ && glm::length(lastVelocity_) - glm::length(m.velocity) > crashSpeedLoss;
  // Lying on its roof or side: the car has stopped there, which a mid-air flip never does
  // for long.
  const glm::vec3 carUp = math::up(m.rotation);
  const bool overturned = glm::dot(carUp, m.worldUp) < 0.3f && glm::length(m.velocity) < 2.f;
  upsideDownTimer_ = overturned ? upsideDownTimer_ + dt : 0.f;
  // Refreshed on every step the car stays overturned, so the crash outlasts the righting by
  // crashShowTime.
  if (hardHit || upsideDownTimer_ >= 0.5f) crashTimer_ = crashShowTime;
}

void StuntDetector::updateDrift(const VehicleMotion& m, float dt) {
  const glm::vec3 travel = flatten(m.velocity, m.worldUp);
  const glm::vec3 heading = flatten(math::forward(m.rotation), m.worldUp);
  const float speed = glm::length(travel);
  float slip = 0.f;
  if (speed > 0.01f && glm::length(heading) > 0.01f) {
    const float c = glm::dot(travel / speed, glm::normalize(heading));
    // Sliding backwards at speed is a spin, and a drift too.
    slip = std::acos(std::clamp(std::abs(c), 0.f, 1.f)) * math::kRadToDeg;
  }
  const bool grounded = m.groundedWheels > 0;
  // Starting is stricter than holding: with the defaults a drift needs 6 m/s and 20° to begin, but
  // only 4.2 m/s and 10° to carry on.
  if (!drift_.active) {
    if (grounded && speed >= driftMinSpeed && slip >= driftStartAngle) drift_ = Drift{true, 0.f, 0.f};
    else return;
  }
  // Leaving the ground ends the drift and pays it at once, before updateAir opens a jump, so the
  // two are never active together after a step.
  if (!grounded) {
    finishDrift();
    return;
  }
  const bool holding = speed >= driftMinSpeed * 0.7f && slip >= driftHoldAngle;
  // Only sideways metres count: the grace time keeps the drift alive, it does not pay.
  if (holding) drift_.distance += speed * dt;
  drift_.belowTimer = holding ? 0.f : drift_.belowTimer + dt;
  if (drift_.belowTimer >= driftGrace) finishDrift();
}

void StuntDetector::updateAir(const VehicleMotion& m, float dt) {
  if (m.groundedWheels > 0) {
    if (air_.active) finishAir();
    return;
  }
  // Take-off is the position on the first step without ground contact, so distance starts at zero.
  if (!air_.active) air_ = Air{true, 0.f, m.position, 0.f, {}};
  air_.time += dt;
  air_.distance = glm::length(m.position - air_.takeOff);
  // In the car's own axes x, y and z match kPitch, kYaw and kRoll. The sums are signed, so rocking
  // forwards and back cancels out.
  const glm::vec3 local = glm::inverse(m.rotation) * m.angularVelocity;
  for (int axis = 0; axis < 3; ++axis) air_.angle[axis] += local[axis] * dt * math::kRadToDeg;
}

int StuntDetector::turns(float degrees) const {
  // Truncates to whole turns: at the default 330, 329° gives 0 and 700° gives 2.
  return turnThreshold > 0.f ? static_cast<int>(std::abs(degrees) / turnThreshold) : 0;
}

void StuntDetector::finishDrift() {
  if (drift_.active) addPoints(drift_.distance * driftPointsPerMetre);
  drift_ = Drift{};
}

void StuntDetector::finishAir() {
  // A hop below the minimum pays nothing. With the defaults, a 10 m jump with 700° of pitch earns
  // 200 + 2 × 500 = 1200.
  if (air_.active && air_.time >= jumpMinAirTime) {
    double points = air_.distance * jumpPointsPerMetre;
    points += (turns(air_.angle[kPitch]) + turns(air_.angle[kRoll])) * flipPointsPerTurn;
    points += turns(air_.angle[kYaw]) * spinPointsPerTurn;
    addPoints(points);
  }
  air_ = Air{};
}

void StuntDetector::addPoints(double points) {
  // Fractions are dropped per award, not carried over: 105.7 adds 105, and anything below 1
  // neither scores nor calls the listener.
  const auto whole = static_cast<int64_t>(std::floor(points));
  if (whole <= 0) return;
  score_ += whole;
  if (listener_) listener_(stunt::scoreText(texts(), score_), static_cast<float>(score_));
}

const TextTable& StuntDetector::texts() {
  if (!texts_) texts_ = &runtime().texts();
  return *texts_;
}

void StuntDetector::dropStunts() {
  drift_ = Drift{};
  air_ = Air{};
}

void StuntDetector::refreshText() {
  const TextTable& texts = this->texts();
  const std::string drift = drift_.active ? stunt::driftText(texts, drift_.distance) : std::string();
  const bool jumping = air_.active && air_.time >= jumpMinAirTime;
  const std::string jump = jumping ? stunt::jumpText(texts, air_.distance) : std::string();
  // The entries hold string_views, so the names must stay alive until flipText has copied them.
  std::vector<stunt::RotationEntry> rotations;
  if (jumping) {
    auto add = [&](float degrees, const std::string& positive, const std::string& negative) {
      if (int n = turns(degrees); n >= 1) rotations.push_back({degrees > 0.f ? positive : negative, n});
    };
    // A positive turn about the right axis tips the nose down.
    add(air_.angle[kPitch], texts.get("stunt.frontFlip"), texts.get("stunt.backFlip"));
    add(air_.angle[kRoll], texts.get("stunt.sideFlip"), texts.get("stunt.sideFlip"));
    add(air_.angle[kYaw], texts.get("stunt.spin"), texts.get("stunt.spin"));
  }
  text_ = stunt::compose(texts, crashed(), drift, jump, stunt::flipText(rotations));
}

}  // namespace gx
