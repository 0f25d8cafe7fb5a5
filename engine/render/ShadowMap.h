#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace gx {

// The sun's depth picture around the main camera: an orthographic box that follows the
// camera in whole texels, so shadow edges do not crawl as the player walks.
class ShadowMap {
 public:
  ~ShadowMap();
  // Makes or remakes the depth texture at this size; false when the driver refuses it.
  bool ensure(int resolution);
  void fit(glm::vec3 cameraPosition, glm::vec3 cameraForward, glm::vec3 towardsSun, float distance);
  void bindForWriting() const;

  const glm::mat4& viewProjection() const { return viewProjection_; }
  // World to shadow-texture coordinates and depth, all 0..1.
  glm::mat4 textureMatrix() const;
  unsigned texture() const { return texture_; }
  float depthRange() const { return depthRange_; }
  // Metres of the ground a texel covers across the sun's rays.
  float texelMetres() const { return texel_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  int resolution_ = 0;
  float depthRange_ = 1.f;
  float texel_ = 0.f;
  glm::mat4 viewProjection_{1.f};
};

}  // namespace gx
