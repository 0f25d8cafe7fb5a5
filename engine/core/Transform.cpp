#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"

namespace gx {

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markDirty() {
  ++version_;
  dirty_ = true;
  if (watcher_) watcher_->transformMoved();
  for (Object* child : owner_.children()) child->transform().markDirty();
}

void Transform::refresh() const {
  if (!dirty_) return;
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.f), localScale_);
  if (Transform* p = parent()) {
    world_ = p->localToWorld() * local;
    worldRotation_ = glm::normalize(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

glm::vec3 Transform::localEulerAngles() const { return math::eulerAngles(localRotation_); }

void Transform::setLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(glm::vec3 s) {
  localScale_ = s;
  markDirty();
}
void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(math::euler(degrees)); }

const glm::mat4& Transform::localToWorld() const {
  refresh();
  return world_;
}
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }
glm::quat Transform::rotation() const {
  refresh();
  return worldRotation_;
}
glm::vec3 Transform::eulerAngles() const { return math::eulerAngles(rotation()); }

glm::vec3 Transform::lossyScale() const {
  const glm::mat4& m = localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::setPosition(glm::vec3 p) {
  Transform* par = parent();
  setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}
void Transform::setRotation(glm::quat q) {
  Transform* par = parent();
  setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(math::euler(degrees)); }
void Transform::setPositionAndRotation(glm::vec3 p, glm::quat q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 Transform::forward() const { return math::forward(rotation()); }
glm::vec3 Transform::right() const { return math::right(rotation()); }
glm::vec3 Transform::up() const { return math::up(rotation()); }

void Transform::translate(glm::vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
  glm::quat r = math::euler(eulerDegrees);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 dir = target - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  setRotation(math::lookRotation(dir, worldUp));
}

glm::vec3 Transform::transformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.f)); }
glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::transformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

}  // namespace gx
