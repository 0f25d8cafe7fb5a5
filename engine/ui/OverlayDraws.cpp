/*
 * Flattens an ImGui frame into a list of draw calls and can then measure what they cover. build()
 * walks the commands in order, turns each clip rectangle into a scissor box, splits the triangles
 * into blended and unblended runs, and extends the previous call where state and indices carry on.
 * census() reads the stored calls and framebuffer size, so build() must run first, and on the same
 * draw data.
 */
#include "engine/ui/OverlayDraws.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/ui/UiDrawer.h"

namespace gx {

namespace {

// The first vertex counts as state because a draw call adds one base vertex to all its indices.
// Index ranges are not compared here; build() checks that they touch.
bool sameState(const OverlayDraw& a, const OverlayDraw& b) {
  return a.texture == b.texture && a.scissor == b.scissor && a.blend == b.blend && a.firstVertex == b.firstVertex;
}

// An opaque stretch smaller than this is drawn blended with its neighbours: a draw call of
// its own would cost more than the blending it saves.
constexpr double kLeastUnblendedPixels = 4096.0;

// first counts indices, not triangles, from the command's own start. area is in ImGui's units,
// before the framebuffer scale and without clipping.
struct Run {
  unsigned first = 0, count = 0;
  bool blend = true;
  double area = 0.0;
};

// The command's triangles in stretches that are wholly opaque or not; over an opaque texture
// a triangle is opaque when its three corners are.
std::vector<Run> runsOf(const ImDrawList& list, const ImDrawCmd& cmd, bool opaqueTexture) {
  // One blended run covers the whole command, so neither vertices nor areas are looked at.
  if (!opaqueTexture) return {{0, cmd.ElemCount, true, 0.0}};
  std::vector<Run> runs;
  for (unsigned t = 0; t + 2 < cmd.ElemCount; t += 3) {
    bool opaque = true;
    glm::vec2 p[3];
    for (unsigned k = 0; k < 3; ++k) {
      const int index = static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + t + k)]);
      const ImDrawVert& v = list.VtxBuffer[index];
      opaque = opaque && ((v.col >> IM_COL32_A_SHIFT) & 0xff) == 0xff;
      p[k] = {v.pos.x, v.pos.y};
    }
    const glm::vec2 a = p[1] - p[0], b = p[2] - p[0];
    // Half the cross product of two edges, taken absolute since triangles may wind either way.
    // Corners (0,0), (100,0), (0,100) give 5000, enough on their own to stay unblended.
    const double area = std::abs(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x) * 0.5;
    // blend was stored as the inverse of opaque, so equality means the last run is of the other
    // kind. The new run starts empty and is filled just below.
    if (runs.empty() || runs.back().blend == opaque) runs.push_back({t, 0, !opaque, 0.0});
    runs.back().count += 3;
    runs.back().area += area;
  }
  // Done after the loop, since changing blend earlier would upset the comparison that starts new
  // runs. Runs switched here stay separate entries; build() joins them to their neighbours.
  for (Run& r : runs) r.blend = r.blend || r.area < kLeastUnblendedPixels;
  return runs;
}

// The part of a triangle inside an axis-aligned box, by cutting it with each side in turn.
double clippedArea(std::vector<glm::vec2> poly, glm::vec2 lo, glm::vec2 hi) {
  // Replaces the polygon with its part on one side of a line: corners inside are kept, and each
  // edge that changes side adds its crossing point.
  auto cut = [&poly](auto inside, auto cross) {
    std::vector<glm::vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  for (int axis = 0; axis < 2; ++axis) {
    for (float bound : {lo[axis], hi[axis]}) {
      // The two sides are told apart by value, which needs lo below hi; build() drops empty boxes,
      // so this holds for its scissors.
      const bool low = bound == lo[axis];
      // The crossing is only worked out for an edge with ends on different sides, so the division
      // never meets equal coordinates.
      cut([&](glm::vec2 p) { return low ? p[axis] >= bound : p[axis] <= bound; },
          [&](glm::vec2 a, glm::vec2 b) { return a + (b - a) * ((bound - a[axis]) / (b[axis] - a[axis])); });
      if (poly.size() < 3) return 0.0;
    }
  }
  // Shoelace sum: twice the area, with a sign that depends on the winding and is dropped at the
  // end.
  double twice = 0.0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::abs(twice) * 0.5;
}

}  // namespace

void OverlayDraws::build(const ImDrawData& data, glm::ivec2 framebuffer, const OpaquePicture& opaque) {
  draws_.clear();
  framebuffer_ = framebuffer;
  unsigned vertexBase = 0, indexBase = 0;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // Callbacks are not run here and leave no trace in the draw list.
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      // As ImGui's own GL backend does it: the clip's corners truncated to whole pixels, then
      // flipped to GL's bottom-left origin; kept on the framebuffer.
      const float sx = data.FramebufferScale.x, sy = data.FramebufferScale.y;
      const float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * sx, y0 = (cmd.ClipRect.y - data.DisplayPos.y) * sy;
      const float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * sx, y1 = (cmd.ClipRect.w - data.DisplayPos.y) * sy;
      if (x1 <= x0 || y1 <= y0) continue;
      // On a framebuffer 1080 high, a clip from y 100 to 300 gets bottom 780 and top 980.
      const int left = static_cast<int>(x0), bottom = static_cast<int>(static_cast<float>(framebuffer.y) - y1);
      const int right = left + static_cast<int>(x1 - x0), top = bottom + static_cast<int>(y1 - y0);
      // Clamped only once both edges are known, so a clip that starts off screen loses just its
      // hidden part.
      const glm::ivec2 lo = glm::max(glm::ivec2(left, bottom), glm::ivec2(0));
      const glm::ivec2 hi = glm::min(glm::ivec2(right, top), framebuffer);
      if (hi.x <= lo.x || hi.y <= lo.y) continue;

      // The atlas always counts as see-through, and so does a picture when no callback was given.
      const bool opaqueTexture = cmd.TextureId == UiDrawer::kPlainTexture ||
                                 (cmd.TextureId != UiDrawer::kAtlasTexture && opaque && opaque(cmd.TextureId));
      for (const Run& run : runsOf(list, cmd, opaqueTexture)) {
        OverlayDraw draw;
        draw.texture = cmd.TextureId;
        draw.scissor = {lo, hi - lo};
        draw.firstVertex = vertexBase + cmd.VtxOffset;
        draw.firstIndex = indexBase + cmd.IdxOffset + run.first;
        draw.indexCount = run.count;
        draw.blend = run.blend;
        // Index ranges must also touch: a skipped command between two alike leaves a gap, and
        // joining across it would draw the skipped triangles.
        if (!draws_.empty() && sameState(draws_.back(), draw) &&
            draws_.back().firstIndex + draws_.back().indexCount == draw.firstIndex) {
          draws_.back().indexCount += draw.indexCount;
        } else {
          draws_.push_back(draw);
        }
      }
    }
    // Advanced once per list, outside the command loop, so skipped commands still count towards
    // the next list's offsets.
    vertexBase += static_cast<unsigned>(list.VtxBuffer.Size);
    indexBase += static_cast<unsigned>(list.IdxBuffer.Size);
  }
}

OverlayCensus OverlayDraws::census(const ImDrawData& data) const {
  // Laid end to end in the same order as build() counted its bases, so the stored offsets index
  // straight into these copies.
  std::vector<ImDrawVert> vertices;
  std::vector<ImDrawIdx> indices;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    vertices.insert(vertices.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
    indices.insert(indices.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
  }
  OverlayCensus c;
  c.draws = static_cast<int>(draws_.size());
  c.vertices = static_cast<int>(vertices.size());
  for (const OverlayDraw& d : draws_) {
    // Lists built again since these draws were made no longer match them.
    if (d.firstIndex + d.indexCount > indices.size()) break;
    c.triangles += static_cast<int>(d.indexCount / 3);
    const glm::vec2 lo(d.scissor.x, d.scissor.y), hi = lo + glm::vec2(d.scissor.z, d.scissor.w);
    for (unsigned i = 0; i + 2 < d.indexCount; i += 3) {
      std::vector<glm::vec2> triangle;
      for (unsigned k = 0; k < 3; ++k) {
        const size_t v = d.firstVertex + indices[d.firstIndex + i + k];
        // An index past the vertices also means the lists have changed; the sums so far are
        // returned.
        if (v >= vertices.size()) return c;
        const ImVec2 p = vertices[v].pos;
        const float x = (p.x - data.DisplayPos.x) * data.FramebufferScale.x;
        const float y = (p.y - data.DisplayPos.y) * data.FramebufferScale.y;
        // Flipped to a bottom-left origin to match the scissor box.
        triangle.emplace_back(x, static_cast<float>(framebuffer_.y) - y);
      }
      const double area = clippedArea(std::move(triangle), lo, hi);
      c.pixels += area;
      if (d.blend) c.blendedPixels += area;
      if (d.texture != UiDrawer::kPlainTexture) c.sampledPixels += area;
    }
  }
  return c;
}

}  // namespace gx
