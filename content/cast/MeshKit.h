#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Mesh.h"

namespace gx {

// Gathers flat-coloured low-poly pieces into one mesh, so a whole model is one draw and
// every copy of it joins the same instanced batch. Colours live in the vertices; the
// material on top only tints.
class MeshKit {
 public:
  // Rotations are Euler degrees in the game's order (roll, pitch, yaw).
  MeshKit& box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, glm::vec3 degrees = glm::vec3(0.f));
  // A faceted cylinder standing on y; `segments` low keeps the facets visible.
  MeshKit& prism(glm::vec3 centre, float radius, float height, glm::vec4 colour, int segments = 8,
                 glm::vec3 degrees = glm::vec3(0.f), float topRadius = -1.f);
  // A box whose top face is scaled by `topScale` (x, z) and slid forward by `topShift`: cabins
  // with raked screens, wedge noses, lamp shades.
  MeshKit& taper(glm::vec3 centre, glm::vec3 size, glm::vec2 topScale, glm::vec4 colour, float topShift = 0.f,
                 glm::vec3 degrees = glm::vec3(0.f));
  // `segments` round the equator, `rings` pole to pole: fewer for a far version.
  MeshKit& ball(glm::vec3 centre, glm::vec3 radii, glm::vec4 colour, int segments = 8, int rings = 6);
  // A flat rectangle in the xy plane seen from both sides: a thin slat from afar.
  MeshKit& card(glm::vec3 centre, glm::vec2 size, glm::vec4 colour);

  std::shared_ptr<Mesh> build();

 private:
  Mesh mesh_;
};

}  // namespace gx
