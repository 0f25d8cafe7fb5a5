/*
 * Checks which draw calls an interface turns into, and how many pixels they cover, without opening
 * a GL context. A scene is laid out by running frames, UiDrawer turns the layout into ImGui draw
 * data, and OverlayDraws splits that into calls with a texture and a blend flag. Two helpers run
 * this chain: one returns the calls, the other a census of them. The opacity of pictures is
 * supplied by a callback, so the tests decide it themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OverlayDraws.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gx::test {
namespace {

// Equal to the reference layout, so one unit is one pixel and the areas expected below follow
// directly from the element sizes.
constexpr glm::ivec2 kScreen{1920, 1080};

// The draw calls of the scene's interface as the GL side would make them, with the given
// pictures known to be opaque.
OverlayDraws drawsOf(UiTestScene& s, const std::function<bool(const void*)>& opaque = {}) {
  s.frames();
  UiDrawer& drawer = s.ui().drawer();
  // Runs on the finished layout and before the build, which emits the labels' quads.
  drawer.updateFonts(s.ui().layout());
  OverlayDraws draws;
  draws.build(*drawer.build(s.ui().layout(), kScreen), kScreen, opaque);
  return draws;
}

OverlayCensus censusOf(UiTestScene& s, const std::function<bool(const void*)>& opaque = {}) {
  s.frames();
  UiDrawer& drawer = s.ui().drawer();
  drawer.updateFonts(s.ui().layout());
  // Kept in a variable because the census has to walk the same draw data that the calls were built
  // from.
  ImDrawData* data = drawer.build(s.ui().layout(), kScreen);
  OverlayDraws draws;
  draws.build(*data, kScreen, opaque);
  return draws.census(*data);
}

TEST(OverlayDraws, EachKindOfElementReadsOnlyWhatItNeedsAndBlendsOnlyWhatShowsThrough) {
  const auto solid = std::make_shared<Image>(glm::ivec2(4, 4), glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
  // Has the same opaque pixels as the other picture; what sets the two apart is the callback
  // below, which vouches for just one of them.
  const auto holed = std::make_shared<Image>(glm::ivec2(4, 4), glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
  const void* const plain = UiDrawer::kPlainTexture;
  const struct Case {
    const char* what;
    std::function<void(Object&)> make;
    const void* texture;
    bool blend;
  } cases[] = {
      {"an opaque panel", [](Object& o) { o.add<UiImage>().color = {0.1f, 0.2f, 0.3f, 1.f}; }, plain, false},
      {"a see-through panel", [](Object& o) { o.add<UiImage>().color = {0.1f, 0.2f, 0.3f, 0.45f}; }, plain, true},
      // A draw call of its own would cost more than the texture read it saves.
      {"a small opaque badge, drawn with the labels",
       [](Object& o) {
         // The element's 200x100 is cut to 40x40, that is 1,600 pixels instead of 20,000, small
         // enough to go with the labels' atlas texture and blending although its colour is opaque.
         o.add<UiImage>();
         o.get<RectTransform>()->sizeDelta = {40.f, 40.f};
       },
       UiDrawer::kAtlasTexture, true},
      {"an opaque panel in a half-faded group",
       [](Object& o) {
         o.add<UiImage>();
         o.add<CanvasGroup>().alpha = 0.5f;
       },
       plain, true},
      {"an opaque picture", [&](Object& o) { o.add<UiImage>().picture = solid; }, solid.get(), false},
      {"a picture with see-through pixels", [&](Object& o) { o.add<UiImage>().picture = holed; }, holed.get(), true},
      {"a label", [](Object& o) { o.add<Text>().text = "通缉"; }, UiDrawer::kAtlasTexture, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case, so the single call found must come from this element.
    UiTestScene s;
    c.make(s.element("Element", {0, 0}, {200, 100}));
    // Whether a picture is opaque is the GL side's to find out from its pixels.
    const OverlayDraws draws = drawsOf(s, [&](const void* id) { return id == solid.get(); });
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(draws.draws().size(), 1u);
    EXPECT_EQ(draws.draws().front().texture, c.texture);
    EXPECT_EQ(draws.draws().front().blend, c.blend);
  }
}

// Each case takes an element that would be drawn and removes it in one way; the census must then
// be empty, with no leftover call of zero size.
TEST(OverlayDraws, WhatCannotBeSeenEmitsNothing) {
  const struct Case {
    const char* what;
    std::function<void(Object&)> make;
  } cases[] = {
      {"a fully transparent colour", [](Object& o) { o.add<UiImage>().color.a = 0.f; }},
      {"a panel in a fully transparent group",
       [](Object& o) {
         o.add<UiImage>();
         o.add<CanvasGroup>().alpha = 0.f;
       }},
      {"a switched-off element",
       [](Object& o) {
         o.add<UiImage>();
         o.setActive(false);
       }},
      {"an empty bar", [](Object& o) {
         auto& bar = o.add<UiImage>();
         bar.fill = UiImage::Fill::Horizontal;
         bar.fillAmount = 0.f;
       }},
      {"an empty label", [](Object& o) { o.add<Text>().text = ""; }},
      {"a panel wholly off the screen",
       [](Object& o) {
         o.add<UiImage>();
         // The screen ends 960 units right of the centre, while this panel starts at 2900.
         o.get<RectTransform>()->setAnchoredPosition({3000.f, 0.f});
       }},
      {"a panel wholly outside its mask", [](Object& o) {
         Object& inside = o.world().create("Inside", &o);
         // The child spans x 350..450, which is on the screen but outside its parent's -100..100,
         // so the mask alone hides it. The parent has no graphic of its own that could add a call.
         inside.add<RectTransform>().setAnchoredPosition({400.f, 0.f});
         inside.get<RectTransform>()->sizeDelta = {100.f, 100.f};
         inside.add<UiImage>();
         o.add<RectMask>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiTestScene s;
    c.make(s.element("Element", {0, 0}, {200, 100}));
    const OverlayCensus census = censusOf(s);
    EXPECT_EQ(census.draws, 0);
    EXPECT_EQ(census.pixels, 0.0);
  }
}

// Left and Right follow each other with the same state and merge: two quads of six indices make
// 12. Over has that state too, but merging it into the first call would put it beneath the label,
// hence three calls.
TEST(OverlayDraws, NeighboursSharingStateMergeButKeepTheirOrderAroundOthers) {
  UiTestScene s;
  s.box("Left", {-300, 0}, {200, 100});
  s.box("Right", {300, 0}, {200, 100});
  s.element("Label", {0, 0}, {400, 100}).add<Text>().text = "开火";
  s.box("Over", {0, 0}, {100, 100});
  const OverlayDraws draws = drawsOf(s);
  ASSERT_EQ(draws.draws().size(), 3u);
  EXPECT_EQ(draws.draws()[0].texture, UiDrawer::kPlainTexture);
  EXPECT_EQ(draws.draws()[0].indexCount, 12u) << "both panels in one call";
  EXPECT_EQ(draws.draws()[1].texture, UiDrawer::kAtlasTexture);
  EXPECT_EQ(draws.draws()[2].texture, UiDrawer::kPlainTexture) << "the panel over the label stays over it";
}

// A radius of half the height makes both ends half circles, leaving about 37,850 pixels. The limit
// of 5% is then some 1,900, which a thin edge meets and a blended fill would far exceed. The two
// calls are the opaque fill and the blended edge.
TEST(OverlayDraws, ARoundedPanelBlendsOnlyItsSmoothedEdge) {
  UiTestScene s;
  s.box("Pill", {0, 0}, {400, 100}).get<UiImage>()->cornerRadius = 50.f;
  const OverlayCensus census = censusOf(s);
  EXPECT_EQ(census.draws, 2);
  EXPECT_GT(census.blendedPixels, 0.0);
  EXPECT_LT(census.blendedPixels, census.pixels * 0.05);
}

TEST(OverlayDraws, TheCensusCountsPixelsOnScreenInsideTheirMaskEachTimeTheyAreDrawn) {
  UiTestScene s;
  // 200x100 and, over half of it, 100x100 see-through: 30,000 pixels, 10,000 blended.
  s.box("Panel", {0, 0}, {200, 100});
  // Covers x 0..100, the right half of the panel, whose pixels are therefore counted twice.
  s.box("Veil", {50, 0}, {100, 100}).get<UiImage>()->color.a = 0.5f;
  // Half off the left edge of the screen: 100x100 of it shows.
  s.box("Edge", {-960, 300}, {200, 100});
  // 300x300 under a 100x100 mask.
  Object& mask = s.element("Mask", {500, 0}, {100, 100});
  mask.add<RectMask>();
  s.box("Masked", {0, 0}, {300, 300}, &mask);
  const OverlayCensus census = censusOf(s);
  // In order: Panel, Veil, the visible half of Edge, and the part of Masked inside its mask.
  EXPECT_NEAR(census.pixels, 20000.0 + 10000.0 + 10000.0 + 10000.0, 1.0);
  EXPECT_NEAR(census.blendedPixels, 10000.0, 1.0);
  EXPECT_EQ(census.sampledPixels, 0.0);
  // Four quads of four vertices; the mask element itself draws nothing.
  EXPECT_EQ(census.vertices, 16);
}

}  // namespace
}  // namespace gx::test
