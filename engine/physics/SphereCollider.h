/*
 * A collider whose own geometry is a single radius, 0.5 by default.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace gx {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace gx
