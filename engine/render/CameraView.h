#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Frustum.h"

namespace gx {

class Camera;
class MeshRenderer;

// One enabled camera as this frame sees it, and what it sees.
struct CameraView {
  Camera* camera = nullptr;
  glm::vec4 viewport{0.f};  // pixels of the screen: x, y, width, height from bottom left
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::mat4 viewProjection{1.f};
  glm::vec3 position{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  Frustum frustum{glm::mat4(1.f)};
  std::vector<MeshRenderer*> visible;
};

}  // namespace gx
