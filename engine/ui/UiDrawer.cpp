#include "engine/ui/UiDrawer.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/CoveredNodes.h"
#include "engine/ui/ImGuiContextScope.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Utf8.h"

namespace gx {

namespace {

constexpr float kPi = 3.14159265358979f;
// Only their addresses matter, and those of two elements always differ.
const char kTextureTags[2] = {};

ImU32 packColor(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)));
}

// Maps the vertices added since `first` from element units (y up) to ImGui's screen (y down).
void place(ImDrawList& dl, int first, const glm::mat3& toScreen, float viewportHeight) {
  for (int i = first; i < dl.VtxBuffer.Size; ++i) {
    ImVec2& p = dl.VtxBuffer[i].pos;
    glm::vec3 s = toScreen * glm::vec3(p.x, p.y, 1.f);
    p = ImVec2(s.x, viewportHeight - s.y);
  }
}

// The sweep of a radial fill as a fan: the centre, then points along the rectangle's edge.
// The rectangle's corners inside the sweep are points of their own, so edges stay straight.
std::vector<glm::vec2> radialFan(glm::vec2 lo, glm::vec2 hi, float amount, int origin, bool clockwise) {
  glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  constexpr float kStart[] = {-90.f, 0.f, 90.f, 180.f};
  float start = kStart[std::clamp(origin, 0, 3)];
  float sign = clockwise ? -1.f : 1.f;
  float sweep = std::clamp(amount, 0.f, 1.f) * 360.f;
  std::vector<float> steps{0.f, sweep};
  for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
    float a = std::atan2(corner.y * half.y, corner.x * half.x) * 180.f / kPi;
    float t = std::fmod(sign * (a - start) + 720.f, 360.f);
    if (t > 0.f && t < sweep) steps.push_back(t);
  }
  std::sort(steps.begin(), steps.end());
  std::vector<glm::vec2> fan{centre};
  for (float t : steps) {
    float a = (start + sign * t) * kPi / 180.f;
    glm::vec2 d(std::cos(a), std::sin(a));
    float k = FLT_MAX;
    if (std::abs(d.x) > 1e-6f) k = std::min(k, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) k = std::min(k, half.y / std::abs(d.y));
    fan.push_back(centre + d * k);
  }
  return fan;
}

void drawImage(ImDrawList& dl, const UiImage& image, glm::vec2 lo, glm::vec2 hi, ImU32 col) {
  glm::vec2 size = hi - lo;
  // Picture rows run top down; element units run bottom up.
  auto uvAt = [&](glm::vec2 p) { return ImVec2((p.x - lo.x) / size.x, (hi.y - p.y) / size.y); };
  ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const bool textured = image.picture != nullptr;
  auto uv = [&](glm::vec2 p) { return textured ? uvAt(p) : white; };
  if (size.x <= 0.f || size.y <= 0.f) return;

  if (image.fill == UiImage::Fill::Radial) {
    if (image.fillAmount <= 0.f) return;
    std::vector<glm::vec2> fan = radialFan(lo, hi, image.fillAmount, image.fillOrigin, image.fillClockwise);
    const int n = static_cast<int>(fan.size());
    dl.PrimReserve((n - 2) * 3, n);
    const auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    for (glm::vec2 p : fan) dl.PrimWriteVtx(ImVec2(p.x, p.y), uv(p), col);
    for (int i = 1; i + 1 < n; ++i) {
      dl.PrimWriteIdx(base);
      dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
      dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    return;
  }
  if (image.fill == UiImage::Fill::None && image.cornerRadius > 0.f) {
    // Smoothed edges: the path's fringe is about a pixel wide at phone scales.
    if (textured) {
      dl.AddImageRounded(const_cast<Image*>(image.picture.get()), ImVec2(lo.x, lo.y), ImVec2(hi.x, hi.y),
                         ImVec2(0.f, 1.f), ImVec2(1.f, 0.f), col, image.cornerRadius);
    } else {
      dl.AddRectFilled(ImVec2(lo.x, lo.y), ImVec2(hi.x, hi.y), col, image.cornerRadius);
    }
    return;
  }
  glm::vec2 a = lo, b = hi;
  if (image.fill == UiImage::Fill::Horizontal) {
    float w = size.x * std::clamp(image.fillAmount, 0.f, 1.f);
    if (w <= 0.f) return;
    if (image.fillOrigin == 1) {
      a.x = hi.x - w;
    } else {
      b.x = lo.x + w;
    }
  }
  // Corners in element units; `place` flips them to the screen afterwards.
  dl.PrimReserve(6, 4);
  dl.PrimQuadUV(ImVec2(a.x, b.y), ImVec2(b.x, b.y), ImVec2(b.x, a.y), ImVec2(a.x, a.y), uv({a.x, b.y}),
                uv({b.x, b.y}), uv({b.x, a.y}), uv({a.x, a.y}), col);
}

// About how many pixels of the node's rectangle show, inside both its clip and the viewport.
float visiblePixels(const UiNode& node, glm::vec2 viewport) {
  glm::vec2 lo(FLT_MAX), hi(-FLT_MAX);
  for (glm::vec2 corner : {node.rectMin, node.rectMax, glm::vec2(node.rectMin.x, node.rectMax.y),
                           glm::vec2(node.rectMax.x, node.rectMin.y)}) {
    const glm::vec3 p = node.toScreen * glm::vec3(corner, 1.f);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  lo = glm::max(lo, glm::max(glm::vec2(node.clip.x, node.clip.y), glm::vec2(0.f)));
  hi = glm::min(hi, glm::min(glm::vec2(node.clip.z, node.clip.w), viewport));
  return lo.x < hi.x && lo.y < hi.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.f;
}

struct Line {
  const char* begin;
  const char* end;
};

std::vector<Line> breakLines(ImFont& font, float size, float width, const char* s, const char* end) {
  std::vector<Line> lines;
  const float scale = size / font.FontSize;
  while (s < end) {
    const char* hardEnd = std::find(s, end, '\n');
    const char* lineEnd = width > 0.f ? font.CalcWordWrapPositionA(scale, s, hardEnd, width) : hardEnd;
    if (lineEnd == s && s < hardEnd) {
      // Not even one character fits: show it anyway rather than loop.
      lineEnd = s + 1;
      while (lineEnd < hardEnd && (static_cast<unsigned char>(*lineEnd) & 0xc0) == 0x80) ++lineEnd;
    }
    lines.push_back({s, lineEnd});
    s = lineEnd;
    if (s < hardEnd) {
      while (s < hardEnd && *s == ' ') ++s;
    } else if (s < end) {
      ++s;  // the line break itself
    }
  }
  return lines;
}

void drawText(ImDrawList& dl, ImFont& font, const Text& text, glm::vec2 lo, glm::vec2 hi, ImU32 col) {
  if (text.text.empty() || text.fontSize <= 0.f) return;
  const float size = text.fontSize;
  const char* begin = text.text.data();
  std::vector<Line> lines = breakLines(font, size, hi.x - lo.x, begin, begin + text.text.size());
  const int column = static_cast<int>(text.align) % 3, row = static_cast<int>(text.align) / 3;
  // Text is laid out downwards: work in a y-down frame, then mirror back into element units.
  float total = size * static_cast<float>(lines.size());
  float top = row == 0 ? -hi.y : row == 1 ? -(hi.y + lo.y) * 0.5f - total * 0.5f : -lo.y - total;
  const int first = dl.VtxBuffer.Size;
  for (size_t i = 0; i < lines.size(); ++i) {
    float width = font.CalcTextSizeA(size, FLT_MAX, 0.f, lines[i].begin, lines[i].end).x;
    float x = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - width) * 0.5f : hi.x - width;
    // Glyphs are laid out in element units, where culling against the screen's clip would
    // drop the wrong ones; the clip is left to the scissor.
    font.RenderText(&dl, size, ImVec2(x, top + size * static_cast<float>(i)), col, ImVec4(-1e7f, -1e7f, 1e7f, 1e7f),
                    lines[i].begin, lines[i].end, 0.f, false);
  }
  for (int i = first; i < dl.VtxBuffer.Size; ++i) dl.VtxBuffer[i].pos.y = -dl.VtxBuffer[i].pos.y;
}

}  // namespace

const void* const UiDrawer::kAtlasTexture = &kTextureTags[0];
const void* const UiDrawer::kPlainTexture = &kTextureTags[1];

UiDrawer::UiDrawer(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Large interfaces need more than 64k vertices per list; every GL 3 renderer can offset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::SetCurrentContext(previous);
}

UiDrawer::~UiDrawer() { ImGui::DestroyContext(context_); }

void UiDrawer::addGlyphs(std::string_view utf8) {
  if (glyphs_.add(utf8)) atlasStale_ = true;
}

void UiDrawer::updateFonts(const UiLayout& layout) {
  for (const UiNode& node : layout.nodes()) {
    const auto* text = dynamic_cast<const Text*>(node.graphic);
    if (!text) continue;
    addGlyphs(text->text);
    if (text->fontSize < kLargeText) continue;
    for (char32_t c : utf8::decode(text->text)) {
      if (c >= 0x20 && largeGlyphs_.insert(c).second) atlasStale_ = true;
    }
  }
  if (atlasStale_) rebuildAtlas();
}

void UiDrawer::rebuildAtlas() {
  ImGuiContextScope scope(context_);
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  atlas.TexDesiredWidth = kAtlasMaxSide;
  ImFontGlyphRangesBuilder builder;
  for (char32_t c : glyphs_.chars()) builder.AddChar(static_cast<ImWchar>(c));
  ImVector<ImWchar> ranges;
  builder.BuildRanges(&ranges);
  ranges_.assign(ranges.begin(), ranges.end());

  ImFont* font = nullptr;
  std::error_code ec;
  if (!fontMissing_ && std::filesystem::is_regular_file(fontFile_, ec)) {
    ImFontConfig config;
    config.FontNo = 0;
    config.PixelSnapH = true;
    font = atlas.AddFontFromFileTTF(fontFile_.string().c_str(), kAtlasPixels, &config, ranges_.data());
    if (font && !largeGlyphs_.empty()) {
      ImFontGlyphRangesBuilder large;
      for (char32_t c : largeGlyphs_) large.AddChar(static_cast<ImWchar>(c));
      ImVector<ImWchar> largeRanges;
      large.BuildRanges(&largeRanges);
      largeRanges_.assign(largeRanges.begin(), largeRanges.end());
      atlas.AddFontFromFileTTF(fontFile_.string().c_str(), kLargeAtlasPixels, &config, largeRanges_.data());
    }
  }
  if (!font) {
    if (!fontMissing_) {
      Log::error(fmt::format("interface font {} cannot be read; labels fall back to a Latin-only font",
                             fontFile_.string()));
    }
    fontMissing_ = true;
    atlas.Clear();
    ImFontConfig config;
    config.SizePixels = kAtlasPixels;
    atlas.AddFontDefault(&config);
  }
  atlas.Build();
  atlas.SetTexID(const_cast<void*>(kAtlasTexture));
  if (atlas.TexHeight > kAtlasMaxSide) {
    Log::warn(fmt::format("interface font atlas is {}x{} for {} characters, above {}x{}", atlas.TexWidth,
                          atlas.TexHeight, glyphs_.size(), kAtlasMaxSide, kAtlasMaxSide));
  }
  atlasStale_ = false;
  ++atlasVersion_;
}

glm::ivec2 UiDrawer::atlasSize() const {
  ImGuiContextScope scope(context_);
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  return {atlas.TexWidth, atlas.TexHeight};
}

bool UiDrawer::atlasHas(char32_t c) const {
  ImGuiContextScope scope(context_);
  const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  return !atlas.Fonts.empty() && c <= 0xffff && atlas.Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(c));
}

ImDrawData* UiDrawer::build(const UiLayout& layout, glm::ivec2 viewport) {
  if (atlasStale_) rebuildAtlas();
  ImGuiContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(viewport.x, 1)), static_cast<float>(std::max(viewport.y, 1)));
  io.DeltaTime = 1.f / 60.f;
  pictures_.clear();
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  // Elements are drawn in their own units before being placed, far from the screen's
  // rectangle: nothing may be culled on the way.
  dl.PushClipRect(ImVec2(-1e7f, -1e7f), ImVec2(1e7f, 1e7f), false);
  const std::vector<UiNode>& nodes = layout.nodes();
  const std::vector<bool> covered = coveredNodes(nodes, glm::vec2(io.DisplaySize.x, io.DisplaySize.y),
                                                 [this](const Image& picture) { return opaque(picture); });
  for (size_t i = 0; i < nodes.size(); ++i)
    if (!covered[i]) drawNode(nodes[i], io.DisplaySize.y);
  dl.PopClipRect();
  ImGui::Render();
  return ImGui::GetDrawData();
}

bool UiDrawer::opaque(const Image& picture) {
  // Pictures come and go with the screens; a full cache is simply started again.
  constexpr size_t kMostRemembered = 256;
  if (auto it = opaquePictures_.find(picture.id()); it != opaquePictures_.end()) return it->second;
  if (opaquePictures_.size() >= kMostRemembered) opaquePictures_.clear();
  const std::vector<uint8_t>& px = picture.pixels();
  bool solid = true;
  for (size_t i = 3; i < px.size() && solid; i += 4) solid = px[i] == 0xff;
  opaquePictures_.emplace(picture.id(), solid);
  return solid;
}

void UiDrawer::drawNode(const UiNode& node, float viewportHeight) {
  if (node.alpha <= 0.f) return;
  glm::vec4 color = node.graphic->color;
  if (node.selectable) color *= node.selectable->tint();
  color.a *= node.alpha;
  if (color.a <= 0.f) return;
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  if (node.clip.x >= node.clip.z || node.clip.y >= node.clip.w) return;
  const auto* image = dynamic_cast<const UiImage*>(node.graphic);
  // A picture never leaves its rectangle (a label's lines may), so one wholly outside the
  // screen or its mask is left out rather than cut away pixel by pixel.
  const float shown = image ? visiblePixels(node, glm::vec2(ImGui::GetIO().DisplaySize.x, viewportHeight)) : 0.f;
  if (image && shown <= 0.f) return;
  // ImGui clips in screen pixels with y down.
  dl.PushClipRect(ImVec2(node.clip.x, viewportHeight - node.clip.w), ImVec2(node.clip.z, viewportHeight - node.clip.y),
                  false);
  const int first = dl.VtxBuffer.Size;
  if (image) {
    if (image->picture) pictures_.push_back(image->picture);
    // Plain colour reads the atlas's white pixel, in the same draw call as the labels around
    // it; a big panel gets a call of its own that reads no texture, which costs less than
    // reading one for every pixel of it.
    const void* texture = image->picture            ? image->picture.get()
                          : shown >= kPlainDrawPixels ? kPlainTexture
                                                      : kAtlasTexture;
    dl.PushTextureID(const_cast<void*>(texture));
    drawImage(dl, *image, node.rectMin, node.rectMax, packColor(color));
    dl.PopTextureID();
  } else if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
    const ImVector<ImFont*>& fonts = ImGui::GetIO().Fonts->Fonts;
    ImFont& font = text->fontSize >= kLargeText && fonts.Size > 1 ? *fonts[1] : *fonts[0];
    drawText(dl, font, *text, node.rectMin, node.rectMax, packColor(color));
  }
  place(dl, first, node.toScreen, viewportHeight);
  dl.PopClipRect();
}

}  // namespace gx
