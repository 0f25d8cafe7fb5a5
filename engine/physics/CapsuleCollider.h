#pragma once

#include "engine/physics/Collider.h"

namespace gx {

// Height is tip to tip; direction is the long axis in the object's axes (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int axis);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

}  // namespace gx
