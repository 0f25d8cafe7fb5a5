/*
 * Draws into a framebuffer with a colour and a depth renderbuffer, then stretches the colour onto
 * the default framebuffer. ensure() has to succeed first, since bind() and blitToScreen() use the
 * objects and size it leaves behind. Every call, the destructor's included, needs the GL context
 * current.
 */
#include "engine/render/SceneTarget.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace gx {

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names and size make a repeated release do nothing and the next ensure() build afresh.
  framebuffer_ = colour_ = depth_ = 0;
  size_ = {0, 0};
}

bool SceneTarget::ensure(glm::ivec2 size) {
  if (size == size_ && framebuffer_) return true;
  release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::error(fmt::format("scene target {}x{}: not drawable; drawing at full resolution", size.x, size.y));
    // Leaves no framebuffer name behind, so the next call tries again instead of returning early.
    release();
    return false;
  }
  size_ = size;
  return true;
}

void SceneTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void SceneTarget::blitToScreen(glm::ivec2 screen) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // GL allows linear filtering only for a colour copy, so depth stays out of the mask.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gx
