#pragma once

namespace gx {

// Hears that a transform, or one of its parents, moved. A transform has at most one; the
// renderers' index of still objects uses it to learn of a move the moment it happens,
// without looking at every object every frame.
class TransformWatcher {
 public:
  virtual void transformMoved() = 0;

 protected:
  ~TransformWatcher() = default;
};

}  // namespace gx
