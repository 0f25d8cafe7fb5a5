#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>

struct ImDrawData;

namespace gx {

class Image;
class UiDrawer;

// Draws the drawer's lists into the current GL framebuffer with ImGui's OpenGL3 backend,
// keeping the font atlas and the pictures on the GPU. Made on first use, with the GL
// context current; it must also be destroyed while a context is current.
class UiGlRenderer {
 public:
  explicit UiGlRenderer(UiDrawer& drawer);
  ~UiGlRenderer();
  UiGlRenderer(const UiGlRenderer&) = delete;
  UiGlRenderer& operator=(const UiGlRenderer&) = delete;

  // Before building the lists: the font texture follows the atlas.
  void syncFonts();
  void render(ImDrawData* data);

 private:
  struct Texture {
    unsigned id = 0;
    uint64_t lastFrame = 0;
  };
  unsigned textureFor(const Image& picture);

  UiDrawer& drawer_;
  unsigned uploadedAtlas_ = 0;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Texture> textures_;
};

}  // namespace gx
