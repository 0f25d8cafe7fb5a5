#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphSet.h"

struct ImDrawData;
struct ImGuiContext;

namespace gx {

class UiLayout;
struct UiNode;
class Image;

// Turns the laid-out interface into Dear ImGui draw lists, ImGui serving only as a drawing
// layer: no ImGui widgets. It owns the ImGui context and the font atlas, rebuilt whenever a
// text shows a character the atlas lacks. Needs no GPU; the GL side uploads and draws.
class UiDrawer {
 public:
  static constexpr float kAtlasPixels = 32.f;
  // Titles and big buttons get a sharper font of their own, holding only their characters.
  static constexpr float kLargeAtlasPixels = 80.f;
  static constexpr float kLargeText = 56.f;
  static constexpr int kAtlasMaxSide = 1024;
  static inline const std::filesystem::path kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // The texture ids of the lists besides pictures: the font atlas, and plain colour that
  // reads no texture at all.
  static const void* const kAtlasTexture;
  static const void* const kPlainTexture;
  // Plain colour over at least this many pixels is drawn without reading the atlas.
  static constexpr float kPlainDrawPixels = 4096.f;

  explicit UiDrawer(std::filesystem::path fontFile = kFontFile);
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  // Characters to have in the atlas before any label shows them.
  void addGlyphs(std::string_view utf8);
  // Takes in the characters of every label of the layout; rebuilds the atlas if needed.
  void updateFonts(const UiLayout& layout);
  // Bumped on each rebuild of the atlas, so the GPU copy can follow.
  unsigned atlasVersion() const { return atlasVersion_; }
  glm::ivec2 atlasSize() const;
  bool atlasHas(char32_t c) const;

  ImDrawData* build(const UiLayout& layout, glm::ivec2 viewport);
  ImGuiContext* context() const { return context_; }
  // The pictures this frame's draw lists refer to (by address, as texture ids).
  const std::vector<std::shared_ptr<const Image>>& pictures() const { return pictures_; }
  // Whether a picture has no see-through pixel; looked at once per picture.
  bool opaque(const Image& picture);

 private:
  void rebuildAtlas();
  void drawNode(const UiNode& node, float viewportHeight);

  std::filesystem::path fontFile_;
  ImGuiContext* context_ = nullptr;
  GlyphSet glyphs_;
  std::set<char32_t> largeGlyphs_;
  std::vector<unsigned short> largeRanges_;
  bool atlasStale_ = true;
  bool fontMissing_ = false;
  unsigned atlasVersion_ = 0;
  std::vector<unsigned short> ranges_;
  std::vector<std::shared_ptr<const Image>> pictures_;
  std::unordered_map<uint64_t, bool> opaquePictures_;
};

}  // namespace gx
