/*
 * Holds a capsule's radius, height and long axis and packs them into a ColliderShape. Each
 * accepted change calls geometryChanged(), so a collider already in the world is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace gx {

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  geometryChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  geometryChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // Checked before storing: axis 3 is logged and leaves direction and collider untouched.
  if (axis < 0 || axis > 2) {
    Log::error(fmt::format("capsule on \"{}\": axis {} is not 0, 1 or 2; kept {}", object().name(), axis, direction_));
    return;
  }
  direction_ = axis;
  geometryChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace gx
