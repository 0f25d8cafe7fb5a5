#pragma once

#include <glm/mat4x4.hpp>

namespace gx {

class Object;

// Where an object is drawn this frame, as against where the rules have it: physics moves
// things on a fixed step, and drawing shows them between their last two steps.
class PoseSource {
 public:
  virtual glm::mat4 drawnPose(const Object& o) const = 0;

 protected:
  ~PoseSource() = default;
};

}  // namespace gx
