#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>

#include "engine/ui/OverlayDraws.h"

struct ImDrawData;

namespace gx {

class GlProgram;
class Image;
class UiDrawer;

// Draws the drawer's lists into the current GL framebuffer, keeping the font atlas and the
// pictures on the GPU. Plain colour goes through a program that reads no texture, and what
// is wholly opaque is drawn without blending: on a software rasteriser or a small phone GPU
// the interface's pixels cost as much as a good part of the scene's. Made on first use,
// with the GL context current; it must also be destroyed while a context is current.
class UiGlRenderer {
 public:
  explicit UiGlRenderer(UiDrawer& drawer);
  ~UiGlRenderer();
  UiGlRenderer(const UiGlRenderer&) = delete;
  UiGlRenderer& operator=(const UiGlRenderer&) = delete;

  // Before building the lists: the font texture follows the atlas.
  void syncFonts();
  void render(ImDrawData* data);
  // What the last frame drew, until the lists are built again.
  OverlayCensus census() const;

 private:
  struct Texture {
    unsigned id = 0;
    uint64_t lastFrame = 0;
    bool opaque = false;
  };
  Texture& textureFor(const Image& picture);
  void upload(const ImDrawData& data);
  void pointAttributes(unsigned firstVertex);

  UiDrawer& drawer_;
  std::unique_ptr<GlProgram> textured_;
  std::unique_ptr<GlProgram> plain_;
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  unsigned atlasTexture_ = 0;
  unsigned uploadedAtlas_ = 0;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Texture> textures_;
  OverlayDraws draws_;
  const ImDrawData* drawn_ = nullptr;
};

}  // namespace gx
