#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace gx {

namespace {
// Room behind the box towards the sun for tall casters outside it (towers, cranes).
constexpr float kCasterReach = 150.f;
}  // namespace

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::ensure(int resolution) {
  if (resolution == resolution_ && texture_) return true;
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Sixteen bits split the sun's few hundred metres of depth into steps of millimetres, far
  // finer than the comparison's offset, at half the memory to clear, write and read.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  // Hard shadows: one comparison per pixel, no filtering between texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::error(fmt::format("shadow map {}x{}: the driver cannot draw into it; shadows off", resolution, resolution));
    resolution_ = 0;
    return false;
  }
  resolution_ = resolution;
  return true;
}

void ShadowMap::fit(glm::vec3 cameraPosition, glm::vec3 cameraForward, glm::vec3 towardsSun, float distance) {
  const float radius = distance * 0.5f;
  const glm::vec3 centre = cameraPosition + cameraForward * radius;
  const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  glm::mat4 rigid = glm::mat4_cast(math::lookRotation(-towardsSun, up));
  const glm::mat4 flip = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
  glm::mat4 rotationOnly = flip * glm::inverse(rigid);
  // Snap the centre to whole texels in light space.
  glm::vec3 lightCentre = glm::vec3(rotationOnly * glm::vec4(centre, 1.f));
  texel_ = 2.f * radius / static_cast<float>(std::max(resolution_, 1));
  lightCentre.x = std::floor(lightCentre.x / texel_) * texel_;
  lightCentre.y = std::floor(lightCentre.y / texel_) * texel_;
  depthRange_ = 2.f * radius + kCasterReach;
  const glm::mat4 view = glm::translate(glm::mat4(1.f), -lightCentre) * rotationOnly;
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, -radius - kCasterReach, radius);
  viewProjection_ = projection * view;
}

void ShadowMap::bindForWriting() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, resolution_, resolution_);
}

glm::mat4 ShadowMap::textureMatrix() const {
  const glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  return bias * viewProjection_;
}

}  // namespace gx
