#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace gx::math {

float moveTowards(float current, float target, float maxDelta) {
  const float diff = target - current;
  if (std::fabs(diff) <= maxDelta) return target;
  return current + (diff > 0.0f ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
  const glm::vec3 diff = target - current;
  const float distSq = glm::dot(diff, diff);
  if (distSq == 0.0f || (maxDelta >= 0.0f && distSq <= maxDelta * maxDelta)) return target;
  return current + diff * (maxDelta / std::sqrt(distSq));
}

float clamp01(float value) {
  // Written so that NaN comes out as 0: a NaN factor must not poison a lerp.
  if (!(value > 0.0f)) return 0.0f;
  return value < 1.0f ? value : 1.0f;
}

float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * clamp01(t);
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
  t = clamp01(t);
  float cosTheta = glm::dot(a, b);
  // q and -q are the same rotation; flipping one keeps the arc under 180 degrees.
  if (cosTheta < 0.0f) {
    b = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 0.9995f) {
    // Nearly equal: sin(theta) is too small to divide by, and a straight blend is exact enough.
    return glm::normalize(a + (b - a) * t);
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return glm::normalize(a * wa + b * wb);
}

float inverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return clamp01((value - a) / (b - a));
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
  const float lenSq = glm::dot(forward, forward);
  if (!(lenSq > 1e-12f) || !std::isfinite(lenSq)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = forward / std::sqrt(lenSq);

  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Looking straight along up leaves the roll free. Pick the up that a pure pitch from the
    // horizon would give (a camera tilting to the sky keeps its right), then any axis.
    const float side = glm::dot(f, up) >= 0.0f ? -1.0f : 1.0f;
    const glm::vec3 candidates[] = {glm::vec3(0.0f, 0.0f, side), glm::vec3(0.0f, 1.0f, 0.0f),
                                    glm::vec3(1.0f, 0.0f, 0.0f)};
    for (const glm::vec3& c : candidates) {
      r = glm::cross(c, f);
      if (glm::dot(r, r) >= 1e-10f) break;
    }
  }
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  // A paused frame must leave both the value and its velocity alone (and not divide by zero).
  if (!(dt > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTarget = target;
  const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / dt;
  }
  return output;
}

float repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = std::fmod(t, length);
  if (r < 0.0f) r += length;
  // A tiny negative t rounds up to exactly length, which is the same point as 0.
  if (r >= length) r = 0.0f;
  return r;
}

float wrapAngle(float degrees) {
  const float r = repeat(degrees, 360.0f);
  return r > 180.0f ? r - 360.0f : r;
}

float deltaAngle(float current, float target) {
  return wrapAngle(target - current);
}

glm::quat euler(glm::vec3 degrees) {
  return euler(degrees.x, degrees.y, degrees.z);
}

glm::quat euler(float pitch, float yaw, float roll) {
  const glm::quat qy = glm::angleAxis(yaw * kDegToRad, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat qx = glm::angleAxis(pitch * kDegToRad, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat qz = glm::angleAxis(roll * kDegToRad, glm::vec3(0.0f, 0.0f, 1.0f));
  return qy * qx * qz;
}

glm::vec3 eulerAngles(glm::quat q) {
  // Worked in double from the matrix of Ry * Rx * Rz: near the poles yaw and roll come from
  // tiny matrix terms, and float rounding there would turn the camera visibly.
  double w = q.w, x = q.x, y = q.y, z = q.z;
  const double n = std::sqrt(w * w + x * x + y * y + z * z);
  if (!(n > 0.0) || !std::isfinite(n)) return glm::vec3(0.0f);
  w /= n;
  x /= n;
  y /= n;
  z /= n;

  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m02 = 2.0 * (x * z + w * y);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double m12 = 2.0 * (y * z - w * x);
  const double m20 = 2.0 * (x * z - w * y);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);

  const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
  const double pitch = std::atan2(-m12, cosPitch);
  double yaw = 0.0;
  double roll = 0.0;
  if (cosPitch > 1e-9) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis, so all of it goes to yaw.
    yaw = std::atan2(-m20, m00);
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return glm::vec3(repeat(static_cast<float>(pitch * kToDeg), 360.0f),
                   repeat(static_cast<float>(yaw * kToDeg), 360.0f),
                   repeat(static_cast<float>(roll * kToDeg), 360.0f));
}

glm::vec3 forward(glm::quat q) {
  return q * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 right(glm::quat q) {
  return q * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 up(glm::quat q) {
  return q * glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace gx::math
