/*
 * A Collider holding three box dimensions, all 1 by default, reported through shape().
 */
#pragma once

#include "engine/physics/Collider.h"

namespace gx {

class BoxCollider : public Collider {
 public:
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 size);
  ColliderShape shape() const override;

 private:
  glm::vec3 size_{1.f};
};

}  // namespace gx
