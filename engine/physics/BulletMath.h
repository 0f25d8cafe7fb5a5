#pragma once

// Conversions between our glm values and Bullet's; internal to the physics module.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gx {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(glm::vec3 p, glm::quat q) { return btTransform(toBt(q), toBt(p)); }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace gx
