#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The game's maths helpers. Axes: x right, y up, z forward; positive yaw turns right, positive
// pitch looks down; angles are degrees everywhere outside this file's implementation.
namespace gx::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Steps towards target by at most maxDelta and lands exactly on it instead of overshooting.
// A negative maxDelta moves away from the target, which the pushing-back code relies on.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);

// The factor is clamped to 0..1, so callers can feed raw timers without overshooting.
float lerp(float a, float b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
glm::quat slerp(glm::quat a, glm::quat b, float t);

float clamp01(float value);
float inverseLerp(float a, float b, float value);

// Rotation that turns +z onto forward with its up as close to `up` as possible.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

// Critically damped spring towards target; velocity is the caller's state between frames.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());

float deltaAngle(float current, float target);  // (-180, 180]
float wrapAngle(float degrees);                 // (-180, 180]
float repeat(float t, float length);            // [0, length)

// Euler degrees: x pitch, y yaw, z roll, applied roll, then pitch, then yaw.
glm::quat euler(glm::vec3 degrees);
glm::quat euler(float pitch, float yaw, float roll);
// Each angle in [0, 360); euler(eulerAngles(q)) is the same rotation as q.
glm::vec3 eulerAngles(glm::quat q);

glm::vec3 forward(glm::quat q);
glm::vec3 right(glm::quat q);
glm::vec3 up(glm::quat q);

}  // namespace gx::math
