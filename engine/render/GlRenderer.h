#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Frustum.h"
#include "engine/render/GlFragmentCounter.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ShadowMap.h"

namespace gx {

struct CameraView;

// Draws the cameras' views with OpenGL 3.3 core (or GLES 3.0, same shaders): the sun's
// shadow map once per frame, then for each camera its sky, its visible renderers in
// instanced batches and the billboards, then the interface's overlay passes on top.
// Construct it with the context current; every call happens on that thread.
class GlRenderer : public Renderer {
 public:
  using DrawableSize = std::function<glm::ivec2()>;

  GlRenderer(Runtime& runtime, VisibilitySystem& visibility, DrawableSize drawableSize);
  ~GlRenderer() override;

  void draw() override;
  uintptr_t textureHandle(const std::shared_ptr<Image>& image) override;
  bool usable() const {
    return lit_.ok() && litTextured_.ok() && litShadowed_.ok() && litTexturedShadowed_.ok() && shadow_.ok() && sky_.ok() &&
           billboard_.ok();
  }

 private:
  bool drawShadowMap(const CameraView& main, glm::vec3 towardsSun);
  void drawView(const CameraView& view, glm::ivec2 target, bool shadows, glm::vec3 towardsSun);
  void drawSky(const CameraView& view);
  void setLitUniforms(GlProgram& lit, const CameraView& view, bool shadows, glm::vec3 towardsSun);
  glm::vec4 fogPlane(const CameraView& view) const;
  // Each batch with `textured` if its material wears a picture, else with `plain`; given the
  // shadow map's reach, a batch wholly outside it with the variant without the map's lookup,
  // as no pixel of it can fall in the map's shadow.
  void drawBatches(const InstanceBatches& batches, GlProgram& plain, GlProgram& textured,
                   const Frustum* shadowReach = nullptr);
  void drawBillboards(const CameraView& view);
  void capture(glm::ivec2 screen);
  void limitFramesInFlight();

  DrawableSize drawableSize_;
  bool es_;
  GlProgram lit_, litTextured_, litShadowed_, litTexturedShadowed_, shadow_, sky_, billboard_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  ShadowMap shadowMap_;
  std::optional<Frustum> shadowReach_;  // this frame's map's box, once it is drawn
  SceneTarget sceneTarget_;
  InstanceBatches batches_;
  GlFragmentCounter sceneFragments_;
  GlFragmentCounter shadowFragments_;
  std::vector<glm::mat4> poses_;  // this frame's, by active renderer, when there is a pose source
  unsigned instanceBuffer_ = 0;
  unsigned billboardBuffer_ = 0;
  unsigned billboardVao_ = 0;
  unsigned emptyVao_ = 0;
  unsigned long frames_ = 0;
  void* inFlight_ = nullptr;  // the last frame's fence (a GLsync)
};

}  // namespace gx
