/*
 * Keeps a box's dimensions and packs them into a ColliderShape; resizing goes through
 * geometryChanged().
 */
#include "engine/physics/BoxCollider.h"

namespace gx {

void BoxCollider::setSize(glm::vec3 size) {
  size_ = size;
  geometryChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center();
  s.size = size_;
  return s;
}

}  // namespace gx
