#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "content/city/PlanRect.h"
#include "engine/render/Mesh.h"

namespace gx {

// Collects flat-coloured quads and boxes into one mesh with the colours in its vertices, so
// a whole street's paint or a block's windows is one draw. Bounds are worked out once, at
// the end, rather than after every piece.
class SceneMesh {
 public:
  // A level rectangle at height y, facing up.
  void flat(const PlanRect& r, float y, glm::vec4 colour);
  // A quad facing `normal`, centred on `centre`, `u` and `v` its half sides.
  void quad(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec4 colour);
  // Axis-aligned unless `yaw` (degrees) turns it about y.
  void box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, float yaw = 0.f, bool withBottom = false);
  // The unit box moved by `m` (rotation and scale included; no mirroring).
  void box(const glm::mat4& m, glm::vec4 colour);
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour);

  bool empty() const { return mesh_.vertices.empty(); }
  std::shared_ptr<Mesh> finish();

 private:
  Mesh mesh_;
};

}  // namespace gx
