#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace gx {

class Object;
class TransformWatcher;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent. World values are
// derived on demand and cached until this transform or one of its parents changes.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }
  Transform* parent() const;

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  void setLocalPosition(glm::vec3 p);
  void setLocalRotation(glm::quat q);
  void setLocalScale(glm::vec3 s);
  void setLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void setPosition(glm::vec3 p);
  void setRotation(glm::quat q);
  void setEulerAngles(glm::vec3 degrees);
  void setPositionAndRotation(glm::vec3 p, glm::quat q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  void translate(glm::vec3 delta, Space space = Space::Self);
  void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0.f, 1.f, 0.f});

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(glm::vec3 p) const;
  glm::vec3 inverseTransformPoint(glm::vec3 p) const;
  glm::vec3 transformDirection(glm::vec3 d) const;
  glm::vec3 inverseTransformDirection(glm::vec3 d) const;

  // Differs from any earlier reading once this transform or a parent has changed since;
  // lets physics and drawing notice that game code moved an object.
  unsigned version() const {
    refresh();
    return version_;
  }
  TransformWatcher* watcher() const { return watcher_; }
  void setWatcher(TransformWatcher* watcher);
  // Others that hear of every move too, besides the one watcher above: the physics scene's
  // colliders standing on their own, so a step looks only at those that moved.
  void addListener(TransformWatcher* listener);
  void removeListener(TransformWatcher* listener);

  // Physics counts here what moves this object on the physics step (a body, a motor, a rig
  // that follows one), so drawing can find what to draw between steps without asking every
  // object for its components.
  bool movesOnSteps() const { return stepMovers_ > 0; }
  void addStepMover() { ++stepMovers_; }
  void removeStepMover() {
    if (stepMovers_ > 0) --stepMovers_;
  }

 private:
  friend class Object;
  void markDirty();
  void refresh() const;

  Object& owner_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  mutable bool dirty_ = true;
  mutable glm::mat4 world_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  unsigned version_ = 0;
  TransformWatcher* watcher_ = nullptr;
  std::vector<TransformWatcher*> listeners_;
  int stepMovers_ = 0;
};

}  // namespace gx
