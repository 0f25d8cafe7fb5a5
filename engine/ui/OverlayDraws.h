#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

struct ImDrawData;

namespace gx {

// One draw call of the interface: a run of triangles sharing a texture, a cut-off rectangle
// and a blend state. Offsets are into the frame's vertices and indices laid end to end, list
// after list.
struct OverlayDraw {
  // UiDrawer::kAtlasTexture, UiDrawer::kPlainTexture or the Image a picture names.
  const void* texture = nullptr;
  // GL scissor box: x, y from the bottom left, width, height, in framebuffer pixels.
  glm::ivec4 scissor{0};
  unsigned firstVertex = 0;
  unsigned firstIndex = 0;
  unsigned indexCount = 0;
  bool blend = true;
};

// What a frame of the interface asks of the rasteriser: pixels are summed over triangles as
// drawn (overlaps counted each time), within their cut-off rectangles.
struct OverlayCensus {
  int draws = 0;
  int vertices = 0;
  int triangles = 0;
  double pixels = 0.0;
  double blendedPixels = 0.0;
  double sampledPixels = 0.0;
};

// Turns the drawer's lists into draw calls: plain colour is drawn without reading a texture,
// what is wholly opaque without blending, and neighbours sharing all state as one call.
// Needs no GPU.
class OverlayDraws {
 public:
  // Whether a picture (by the address the lists name it by) has no see-through pixel.
  using OpaquePicture = std::function<bool(const void*)>;

  void build(const ImDrawData& data, glm::ivec2 framebuffer, const OpaquePicture& opaque);
  const std::vector<OverlayDraw>& draws() const { return draws_; }
  // Walks every triangle: for benchmarks and tests, not for every frame.
  OverlayCensus census(const ImDrawData& data) const;

 private:
  std::vector<OverlayDraw> draws_;
  glm::ivec2 framebuffer_{0};
};

}  // namespace gx
