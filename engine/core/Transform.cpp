#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"

namespace gx {

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// Every child of a dirty transform is dirty too, so a change stops where it meets one: a
// body written back each step walks only the part of its tree read since the last step,
// not every bone and wheel under it twice over. Reading a transform's world values or its
// version cleans it (and its parents), so the next change reaches it again.
void Transform::markDirty() {
  if (dirty_) return;
  dirty_ = true;
  ++version_;
  if (watcher_) watcher_->transformMoved();
  for (TransformWatcher* l : listeners_) l->transformMoved();
  for (Object* child : owner_.children()) child->transform().markDirty();
}

// A watcher hears a change only on its way to a dirty transform; one set on a dirty
// transform would miss the next.
void Transform::setWatcher(TransformWatcher* watcher) {
  refresh();
  watcher_ = watcher;
}

void Transform::addListener(TransformWatcher* listener) {
  refresh();
  listeners_.push_back(listener);
}

void Transform::removeListener(TransformWatcher* listener) { std::erase(listeners_, listener); }

void Transform::refresh() const {
  if (!dirty_) return;
  // Translation times rotation times scale, without multiplying out the zeros.
  glm::mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.f);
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
