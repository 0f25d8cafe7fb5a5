#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/VisibilitySystem.h"

namespace gx {

namespace {

// Shadow comparisons are offset by this much of the sun's depth, in metres, against acne.
constexpr float kShadowBiasMetres = 0.12f;
// And looked up this many of its texels off the surface, at a face edge-on to the sun.
constexpr float kShadowNormalOffsetTexels = 2.5f;
constexpr unsigned long kCollectEveryFrames = 600;
constexpr float kDrawnPoseSlack = 1.f;  // metres

struct BillboardInstance {
  glm::vec4 positionSize;
  glm::vec4 colour;
  float rotation;
};

// The noon sun a scene without a Light gets.
constexpr glm::vec3 kDefaultTowardsSun{0.30f, 0.85f, -0.43f};

}  // namespace

GlRenderer::GlRenderer(Runtime& runtime, VisibilitySystem& visibility, DrawableSize drawableSize)
    : Renderer(runtime, visibility),
      drawableSize_(std::move(drawableSize)),
      es_(!epoxy_is_desktop_gl()),
      lit_("lit", shaders::kLitVertex, shaders::kLitFragment, es_),
      litTextured_("lit textured", shaders::kLitVertex, std::string(shaders::kTexturedDefine) + std::string(shaders::kLitFragment),
                   es_),
      litShadowed_("lit shadowed", shaders::kLitVertex,
                   std::string(shaders::kShadowedDefine) + std::string(shaders::kLitFragment), es_),
      litTexturedShadowed_("lit textured shadowed", shaders::kLitVertex,
                           std::string(shaders::kTexturedShadowedDefines) + std::string(shaders::kLitFragment), es_),
      shadow_("shadow", shaders::kShadowVertex, shaders::kShadowFragment, es_),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment, es_),
      billboard_("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment, es_),
      sceneFragments_(es_),
      shadowFragments_(es_) {
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &billboardBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &billboardVao_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(BillboardInstance));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardInstance, positionSize)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardInstance, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BillboardInstance, rotation)));
  for (GLuint i = 0; i < 3; ++i) glVertexAttribDivisor(i, 1);
  glBindVertexArray(0);
  Log::info(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

GlRenderer::~GlRenderer() {
  if (inFlight_) glDeleteSync(static_cast<GLsync>(inFlight_));
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &billboardBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &billboardVao_);
}

uintptr_t GlRenderer::textureHandle(const std::shared_ptr<Image>& image) { return textures_.get(image); }

void GlRenderer::draw() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  stats_ = {};
  stats_.frameMs = measureFrameMs();
  stats_.visibleRenderers = visibility_.visibleCount();
  stats_.prepareMs = visibility_.passMs();
  const glm::ivec2 screen = drawableSize_();
  if (screen.x <= 0 || screen.y <= 0 || !usable()) {
    // Minimised window or shaders the driver refused: nothing to show or capture.
    if (capturePending()) {
      Log::warn("screen capture: there is no picture this frame");
      failCaptures();
    }
    return;
  }
  const QualitySettings& q = quality();
  const auto& views = visibility_.views();
  stats_.cameras = static_cast<int>(views.size());

  // Once a frame, however many passes draw a renderer.
  poses_.clear();
  if (const PoseSource* source = runtime_.poseSource()) {
    for (MeshRenderer* r : MeshRenderer::active()) poses_.push_back(source->drawnPose(r->object()));
    stats_.prepareMs += std::chrono::duration<float, std::milli>(Clock::now() - start).count();
  }

  Light* sun = Light::sun();
  const glm::vec3 towardsSun = sun ? sun->towardsSun() : glm::normalize(kDefaultTowardsSun);
  shadowReach_.reset();
  bool shadows = runtime_.device().shadows && (!sun || sun->shadows == Light::Shadows::Hard) && !views.empty();
  if (shadows) shadows = drawShadowMap(views.front(), towardsSun);

  glm::ivec2 target = screen;
  bool scaled = q.renderScale < 0.999f;
  if (scaled) {
    target = glm::max(glm::ivec2(glm::vec2(screen) * q.renderScale), glm::ivec2(1));
    scaled = sceneTarget_.ensure(target);
    if (!scaled) target = screen;
  }
  if (scaled) {
    sceneTarget_.bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, target.x, target.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  sceneFragments_.begin();
  for (const CameraView& view : views) drawView(view, target, shadows, towardsSun);
  sceneFragments_.end();
  stats_.sceneFragments = sceneFragments_.last();
  stats_.shadowFragments = shadowFragments_.last();
  glDisable(GL_SCISSOR_TEST);
  if (scaled) sceneTarget_.blitToScreen(screen);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  for (auto& pass : overlays_) pass(screen);
  stats_.cpuMs = std::chrono::duration<float, std::milli>(Clock::now() - start).count();

  if (capturePending()) capture(screen);
  limitFramesInFlight();
  if (++frames_ % kCollectEveryFrames == 0) {
    meshes_.collect();
    textures_.collect();
  }
}

void GlRenderer::limitFramesInFlight() {
  // Without a wait nothing holds the game back but vsync, and a slow driver (a software
  // rasteriser, a small phone GPU) queues whole frames and their buffers: hundreds of MB.
  // Waiting for the frame before this one keeps at most two in flight.
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (inFlight_) {
    constexpr GLuint64 kSecond = 1'000'000'000;
    glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    glDeleteSync(static_cast<GLsync>(inFlight_));
  }
  inFlight_ = fence;
}

bool GlRenderer::drawShadowMap(const CameraView& main, glm::vec3 towardsSun) {
  const QualitySettings& q = quality();
  if (!shadowMap_.ensure(q.shadowResolution)) return false;
  shadowMap_.fit(main.position, main.forward, towardsSun, q.shadowDistance);
  const auto start = std::chrono::steady_clock::now();
  const Frustum& frustum = shadowReach_.emplace(shadowMap_.viewProjection());
  std::vector<MeshRenderer*> casters;
  for (MeshRenderer* r : MeshRenderer::active()) {
    if (!r->castShadows || !r->drawn || !r->mesh) continue;
    const Bounds& box = r->worldBounds();
    if (!frustum.intersects(box)) continue;
    // A shadow lies between its caster and the ground under it, down the sun's rays; one
    // that cannot fall where the camera looks is not worth drawing, and most of the map
    // behind and beside the camera is that.
    Bounds reach = box;
    if (towardsSun.y > 0.05f) {
      // Down to the lower of its own foot and sea level, so a shadow onto a hollow or from
      // a cabin in the air still counts.
      const float height = box.max.y - std::min(box.min.y, 0.f);
      const glm::vec3 drop = -towardsSun * (height / towardsSun.y);
      reach.encapsulate(box.min + drop);
      reach.encapsulate(box.max + drop);
    }
    if (main.frustum.intersects(reach)) casters.push_back(r);
  }
  batches_.build(casters, poses_, main.position, InstanceBatches::Pass::Shadow);
  stats_.prepareMs += std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
  shadowMap_.bindForWriting();
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Back faces only: the depth of the far side keeps lit faces clear of their own shadow.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  shadow_.use();
  glUniformMatrix4fv(shadow_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(shadowMap_.viewProjection()));
  shadowFragments_.begin();
  drawBatches(batches_, shadow_, shadow_);
  shadowFragments_.end();
  glCullFace(GL_BACK);
  return true;
}

void GlRenderer::drawView(const CameraView& view, glm::ivec2 target, bool shadows, glm::vec3 towardsSun) {
  const Camera& cam = *view.camera;
  const glm::ivec4 px(cam.viewport.x * target.x, cam.viewport.y * target.y, cam.viewport.z * target.x,
                      cam.viewport.w * target.y);
  if (px.z <= 0 || px.w <= 0) return;
  glViewport(px.x, px.y, px.z, px.w);
  glScissor(px.x, px.y, px.z, px.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (cam.clear == Camera::Clear::Colour) {
    glClearColor(cam.clearColour.r, cam.clearColour.g, cam.clearColour.b, cam.clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the view's mirror turns our counter-clockwise triangles clockwise
  glCullFace(GL_BACK);
  setLitUniforms(lit_, view, false, towardsSun);
  setLitUniforms(litTextured_, view, false, towardsSun);
  if (shadows) {
    setLitUniforms(litShadowed_, view, true, towardsSun);
    setLitUniforms(litTexturedShadowed_, view, true, towardsSun);
  }
  const auto start = std::chrono::steady_clock::now();
  batches_.build(view.visible, poses_, view.position);
  stats_.prepareMs += std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (shadows) {
    drawBatches(batches_, litShadowed_, litTexturedShadowed_, &*shadowReach_);
  } else {
    drawBatches(batches_, lit_, litTextured_);
  }
  // After the scene, so only the pixels it left open pay for the sky's gradient.
  if (cam.clear == Camera::Clear::Sky) drawSky(view);
  drawBillboards(view);
}

void GlRenderer::setLitUniforms(GlProgram& lit, const CameraView& view, bool shadows, glm::vec3 towardsSun) {
  Light* sun = Light::sun();
  const glm::vec3 sunColour = sun ? sun->colour * sun->intensity : glm::vec3(1.f, 0.96f, 0.88f);
  const glm::vec3 ambient = sun ? sun->ambient : glm::vec3(0.38f, 0.42f, 0.50f);
  lit.use();
  glUniformMatrix4fv(lit.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(lit.uniform("uTowardsSun"), 1, glm::value_ptr(towardsSun));
  glUniform3fv(lit.uniform("uSunColour"), 1, glm::value_ptr(sunColour));
  glUniform3fv(lit.uniform("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform4fv(lit.uniform("uFogPlane"), 1, glm::value_ptr(fogPlane(view)));
  glUniform3fv(lit.uniform("uFogColour"), 1, glm::value_ptr(environment_.fogColour));
  glUniform1i(lit.uniform("uMainTex"), 0);
  if (!shadows) return;
  // The comparison's offset against acne, taken off the depth before it reaches a pixel.
  const glm::mat4 biased = glm::translate(glm::mat4(1.f), glm::vec3(0.f, 0.f, -kShadowBiasMetres / shadowMap_.depthRange())) *
                           shadowMap_.textureMatrix();
  glUniformMatrix4fv(lit.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(biased));
  glUniform1f(lit.uniform("uShadowNormalOffset"), kShadowNormalOffsetTexels * shadowMap_.texelMetres());
  glUniform1i(lit.uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glActiveTexture(GL_TEXTURE0);
}

glm::vec4 GlRenderer::fogPlane(const CameraView& view) const {
  // The fog's share at a point is affine in it: its depth along the view, from the fog's
  // start to its end. No fog is a share below zero everywhere.
  if (!environment_.fog) return {0.f, 0.f, 0.f, -1.f};
  const float range = std::max(environment_.fogEnd - environment_.fogStart, 0.001f);
  const glm::vec3 along = view.forward / range;
  return {along, -(glm::dot(view.forward, view.position) + environment_.fogStart) / range};
}

void GlRenderer::drawSky(const CameraView& view) {
  // On the far plane: the depth test leaves it only where nothing was drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.use();
  const glm::mat4 inverse = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky_.uniform("uSkyTop"), 1, glm::value_ptr(environment_.skyTop));
  glUniform3fv(sky_.uniform("uSkyHorizon"), 1, glm::value_ptr(environment_.skyHorizon));
  glUniform3fv(sky_.uniform("uSkyGround"), 1, glm::value_ptr(environment_.skyGround));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void GlRenderer::drawBatches(const InstanceBatches& batches, GlProgram& plain, GlProgram& textured,
                             const Frustum* shadowReach) {
  const auto& instances = batches.instances();
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Orphan the old store so the driver need not wait for last frame's draws.
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferData(GL_ARRAY_BUFFER, bytes, instances.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  const GlProgram* inUse = nullptr;
  for (const auto& batch : batches.batches()) {
    const auto& mesh = meshes_.get(*batch.mesh);
    if (mesh.indexCount == 0) continue;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = batch.start * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, colour)));
    const auto& material = batch.first->material;
    const bool pictured = material && material->mainTexture();
    // Drawn poses trail the transforms the boxes follow by up to a physics step.
    Bounds reach = batch.box;
    reach.min -= glm::vec3(kDrawnPoseSlack);
    reach.max += glm::vec3(kDrawnPoseSlack);
    const bool outside = shadowReach && !shadowReach->intersects(reach);
    GlProgram& program = outside ? (pictured ? litTextured_ : lit_) : pictured ? textured : plain;
    if (&program != inUse) {
      program.use();
      inUse = &program;
    }
    if (pictured) glBindTexture(GL_TEXTURE_2D, textures_.get(material->mainTexture()));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long>(mesh.indexCount / 3) * batch.count;
  }
  glBindVertexArray(0);
}

void GlRenderer::drawBillboards(const CameraView& view) {
  if (billboards_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  billboard_.use();
  const Transform& t = view.camera->transform();
  glUniformMatrix4fv(billboard_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(billboard_.uniform("uCameraRight"), 1, glm::value_ptr(t.right()));
  glUniform3fv(billboard_.uniform("uCameraUp"), 1, glm::value_ptr(t.up()));
  glUniform1i(billboard_.uniform("uMainTex"), 0);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  std::vector<BillboardInstance> data;
  for (const auto& batch : billboards_) {
    data.clear();
    for (const Billboard& b : batch.items) {
      data.push_back({glm::vec4(b.position, b.size), b.colour, glm::radians(b.rotation)});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(BillboardInstance)), data.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, textures_.get(batch.texture));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data.size()));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::capture(glm::ivec2 screen) {
  std::vector<uint8_t> rows(static_cast<size_t>(screen.x) * screen.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL hands the bottom row first; pictures start at the top.
  const size_t stride = static_cast<size_t>(screen.x) * 4;
  std::vector<uint8_t> flipped(rows.size());
  for (int y = 0; y < screen.y; ++y) {
    std::copy_n(&rows[static_cast<size_t>(screen.y - 1 - y) * stride], stride, &flipped[static_cast<size_t>(y) * stride]);
  }
  // The window's alpha is whatever blending left; a photo is opaque.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  finishCaptures(Image(screen, std::move(flipped)));
}

}  // namespace gx
