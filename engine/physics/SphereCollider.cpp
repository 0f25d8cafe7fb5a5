/*
 * Announces a changed radius through geometryChanged() and describes the sphere unscaled;
 * buildShape applies the scale.
 */
#include "engine/physics/SphereCollider.h"

namespace gx {

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  geometryChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center();
  s.radius = radius_;
  return s;
}

}  // namespace gx
