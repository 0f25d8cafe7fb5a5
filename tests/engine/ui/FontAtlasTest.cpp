/*
 * Checks the text and geometry that UiDrawer prepares, without needing a GPU. The atlas tests feed
 * it characters through labels or addGlyphs(), then call updateFonts() and ask what the atlas
 * holds. The drawing tests build ImGui draw lists and compare the area their vertices cover with
 * rectangles worked out by hand. Labels need updateFonts() before build() so that their glyphs are
 * there to draw.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gx::test {
namespace {

// Starts inside out, so the first vertex sets all four sides. If nothing was drawn it stays that
// way, with x0 greater than x1.
struct Box {
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
};

// The screen area (ImGui's y-down pixels) covered by the vertices of all lists.
Box covered(const ImDrawData& data) {
  // The result is a bounding box: it shows how far the drawing reaches, not its shape within.
  Box b;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer) {
      b.x0 = std::min(b.x0, v.pos.x);
      b.y0 = std::min(b.y0, v.pos.y);
      b.x1 = std::max(b.x1, v.pos.x);
      b.y1 = std::max(b.y1, v.pos.y);
    }
  }
  return b;
}

TEST(FontAtlas, HoldsEveryCharacterTheLabelsShow) {
  UiTestScene s;
  Object& o = s.element("Fps", {0, 0}, {400, 80});
  o.add<Text>().text = "60帧 通缉";
  s.frames();
  UiDrawer& drawer = s.ui().drawer();
  drawer.updateFonts(s.ui().layout());
  EXPECT_TRUE(drawer.atlasHas(U'帧'));
  EXPECT_TRUE(drawer.atlasHas(U'缉'));
  EXPECT_FALSE(drawer.atlasHas(U'鹿'));

  unsigned version = drawer.atlasVersion();
  o.get<Text>()->text = "小鹿模式";
  // No frame runs after the text changes, so updateFonts() has to pick up the label's current text
  // by itself.
  drawer.updateFonts(s.ui().layout());
  EXPECT_TRUE(drawer.atlasHas(U'鹿'));
  EXPECT_GT(drawer.atlasVersion(), version);
  version = drawer.atlasVersion();
  // The version tells whether the atlas was rebuilt. The same labels a second time must leave it
  // alone, or each frame would pay for a rebuild.
  drawer.updateFonts(s.ui().layout());
  EXPECT_EQ(drawer.atlasVersion(), version) << "no rebuild without new characters";
  EXPECT_EQ(s.log().count("error"), 0);
}

TEST(FontAtlas, HiddenPanelsOfANewCanvasAreReadyBeforeTheyShow) {
  UiTestScene s;
  Object& canvas = s.rt().world().create("Phone");
  Object& panel = s.rt().world().create("Cheats", &canvas);
  // An inactive panel is not drawn, so its label's characters have to be found by other means than
  // what is on screen. The canvas component is added last, when the whole tree beneath it exists.
  panel.setActive(false);
  s.rt().world().create("Label", &panel).add<Text>().text = "作弊已启用";
  canvas.add<Canvas>();
  UiDrawer& drawer = s.ui().drawer();
  drawer.updateFonts(s.ui().layout());
  EXPECT_TRUE(drawer.atlasHas(U'弊'));
}

TEST(FontAtlas, AThousandCharactersFitTheBudget) {
  UiDrawer drawer;
  std::string text;
  // A thousand consecutive code points from the start of the CJK ideographs, all different, so
  // each needs its own glyph.
  for (char32_t c = 0x4e00; c < 0x4e00 + 1000; ++c) utf8::append(text, c);
  drawer.addGlyphs(text);
  // With no labels in the layout, addGlyphs() is the one source of the extra characters.
  UiLayout empty;
  drawer.updateFonts(empty);
  EXPECT_LE(drawer.atlasSize().x, UiDrawer::kAtlasMaxSide);
  EXPECT_LE(drawer.atlasSize().y, UiDrawer::kAtlasMaxSide);
}

TEST(FontAtlas, MissingFontIsLoggedAndDrawingGoesOn) {
  // Declared before the drawer so that errors from its constructor would be counted too.
  LogCapture log;
  UiDrawer drawer("/nonexistent/font.ttc");
  drawer.addGlyphs("加载中");
  UiLayout empty;
  drawer.updateFonts(empty);
  EXPECT_EQ(log.count("error", "/nonexistent/font.ttc"), 1);
  // Basic Latin letters must still be available when the font file cannot be read, and build()
  // must still return draw data.
  EXPECT_TRUE(drawer.atlasHas(U'A'));
  EXPECT_NE(drawer.build(empty, {640, 360}), nullptr);
}

// Geometry as the GPU gets it, checked without one: y runs down from the top in ImGui.
TEST(UiDrawing, ImagesLandOnTheirRectanglesAndFillsCoverTheirShare) {
  // On a 1920x1080 screen the box's centre is at (960 + 300, 540 - 200) = (1260, 340), which gives
  // 1160 to 1360 across and 290 to 390 down. A horizontal fill of 0.25 keeps 50 of the 200 pixels,
  // at the left for origin 0 and at the right for origin 1.
  struct Case {
    UiImage::Fill fill;
    float amount;
    int origin;
    Box expected;
  };
  // A 200x100 box whose centre is 300 px right of and 200 px above the screen's centre.
  const Case cases[] = {
      {UiImage::Fill::None, 1.f, 0, {1160, 290, 1360, 390}},
      {UiImage::Fill::Horizontal, 0.25f, 0, {1160, 290, 1210, 390}},
      {UiImage::Fill::Horizontal, 0.25f, 1, {1310, 290, 1360, 390}},
      // Clockwise from the top: a quarter is the top-right quadrant.
      {UiImage::Fill::Radial, 0.25f, 2, {1260, 290, 1360, 340}},
      // Clockwise from the bottom, half: the left half.
      {UiImage::Fill::Radial, 0.5f, 0, {1160, 290, 1260, 390}},
  };
  for (const Case& c : cases) {
    UiTestScene s;
    UiImage& image = *s.box("Bar", {300, 200}, {200, 100}).get<UiImage>();
    image.fill = c.fill;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    s.frames();
    Box b = covered(*s.ui().drawer().build(s.ui().layout(), {1920, 1080}));
    SCOPED_TRACE(testing::Message() << "fill " << static_cast<int>(c.fill) << " amount " << c.amount);
    EXPECT_NEAR(b.x0, c.expected.x0, 0.01f);
    EXPECT_NEAR(b.y0, c.expected.y0, 0.01f);
    EXPECT_NEAR(b.x1, c.expected.x1, 0.01f);
    EXPECT_NEAR(b.y1, c.expected.y1, 0.01f);
  }
}

TEST(UiDrawing, LabelsStayInsideTheirRectangleWhateverTheAlignment) {
  for (Text::Align align : {Text::Align::UpperLeft, Text::Align::MiddleCenter, Text::Align::LowerRight}) {
    UiTestScene s;
    Object& o = s.element("Title", {0, 0}, {300, 200});
    Text& t = o.add<Text>();
    // Twelve full-width characters at size 40 need about 480 units, well over the 300 available.
    t.text = "加载中 加载中 加载中 加载中";  // wraps onto several lines
    t.fontSize = 40;
    t.align = align;
    s.frames();
    s.ui().drawer().updateFonts(s.ui().layout());
    Box b = covered(*s.ui().drawer().build(s.ui().layout(), {1920, 1080}));
    SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(align));
    // The 300x200 rectangle is centred on (960, 540), so it spans 810 to 1110 and 440 to 640. The
    // vertical limits allow one pixel of slack.
    EXPECT_GE(b.x0, 810.f);
    EXPECT_LE(b.x1, 1110.f);
    EXPECT_GE(b.y0, 440.f - 1.f);
    EXPECT_LE(b.y1, 640.f + 1.f);
    EXPECT_GT(b.y1 - b.y0, 50.f) << "more than one 40-unit line";
  }
}

}  // namespace
}  // namespace gx::test
