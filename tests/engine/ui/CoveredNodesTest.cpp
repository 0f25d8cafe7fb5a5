/*
 * Checks which UI elements can be skipped because something opaque drawn later hides them
 * completely. Each case builds a small scene with an element named "Under", lays it out and asks
 * coveredNodes() for its verdict. A wrong "covered" would make a visible element vanish, so most
 * cases are near misses that must still be drawn. The last test confirms through UiDrawer that
 * hidden elements add no vertices.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <memory>

#include "engine/render/Image.h"
#include "engine/ui/CoveredNodes.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gx::test {
namespace {

// Whether the element named "Under" is judged hidden by what the case puts over it.
bool underIsCovered(UiTestScene& s, const std::function<bool(const Image&)>& opaque = {}) {
  // The layout is filled by running frames; before that the scene's new elements are not among its
  // nodes.
  s.frames();
  const std::vector<UiNode>& nodes = s.ui().layout().nodes();
  const std::vector<bool> covered = coveredNodes(nodes, {1920.f, 1080.f}, opaque);
  // The result runs parallel to the nodes, so the same index serves for both.
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].object->name() == "Under") return covered[i];
  // Without this failure a scene that lost its "Under" element would pass each case that expects
  // false.
  ADD_FAILURE() << "no element named Under is drawn";
  return false;
}

TEST(CoveredNodes, OnlyWhatAnOpaqueElementDrawnLaterWhollyHidesIsLeftOut) {
  const auto solid = std::make_shared<Image>(glm::ivec2(2, 2), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
  std::vector<uint8_t> rgba(2 * 2 * 4, 255);
  // Byte 3 is the alpha of the first pixel, so one pixel in four is fully transparent.
  rgba[3] = 0;
  const auto holed = std::make_shared<Image>(glm::ivec2(2, 2), std::move(rgba));
  const struct Case {
    const char* what;
    std::function<void(UiTestScene&)> make;
    bool covered;
  } cases[] = {
      {"under a bigger opaque panel",
       [](UiTestScene& s) {
         // Under spans -100 to 100 across and Over spans -140 to 160, so the shift of 10 still
         // leaves it covered on both sides.
         s.box("Under", {0, 0}, {200, 100});
         s.box("Over", {10, 0}, {300, 200});
       },
       true},
      {"peeking out of an opaque panel",
       [](UiTestScene& s) {
         s.box("Under", {0, 0}, {200, 100});
         // Over now starts at -80, which leaves a 20-unit strip of Under showing on the left.
         s.box("Over", {20, 0}, {200, 100});
       },
       false},
      {"over an opaque panel drawn first",
       [](UiTestScene& s) {
         s.box("Over", {0, 0}, {300, 200});
         s.box("Under", {0, 0}, {200, 100});
       },
       false},
      {"under a see-through panel",
       [](UiTestScene& s) {
         s.box("Under", {0, 0}, {200, 100});
         s.box("Over", {0, 0}, {300, 200}).get<UiImage>()->color.a = 0.9f;
       },
       false},
      {"under a panel with rounded corners",
       [](UiTestScene& s) {
         // Both have the same size, so the only parts of Under left showing are the small areas
         // outside the rounded corners.
         s.box("Under", {0, 0}, {300, 200});
         s.box("Over", {0, 0}, {300, 200}).get<UiImage>()->cornerRadius = 10.f;
       },
       false},
      {"under an opaque panel turned so its corners leave it uncovered",
       [](UiTestScene& s) {
         // Under's corners lie 100 * sqrt(2), about 141, from the centre. Turned by 45 degrees,
         // Over's sides face those corners at a distance of just 110. In the next case they are
         // 150 away and cover them.
         s.box("Under", {0, 0}, {200, 200});
         s.box("Over", {0, 0}, {220, 220}).transform().setLocalEulerAngles({0.f, 0.f, 45.f});
       },
       false},
      {"under an opaque panel turned and big enough",
       [](UiTestScene& s) {
         s.box("Under", {0, 0}, {200, 200});
         s.box("Over", {0, 0}, {300, 300}).transform().setLocalEulerAngles({0.f, 0.f, 45.f});
       },
       true},
      {"under an opaque picture (the minimap's frame under its map)",
       [&](UiTestScene& s) {
         // The mask cuts the 1200-unit map down to the frame's own 300 units, and that is still
         // enough to hide the frame exactly.
         Object& frame = s.box("Under", {0, 0}, {300, 300});
         frame.add<RectMask>();
         s.box("Map", {0, 0}, {1200, 1200}, &frame).get<UiImage>()->picture = solid;
       },
       true},
      {"under a picture with a see-through pixel",
       [&](UiTestScene& s) {
         s.box("Under", {0, 0}, {200, 100});
         s.box("Over", {0, 0}, {300, 200}).get<UiImage>()->picture = holed;
       },
       false},
      {"under an opaque panel cut short by its mask",
       [](UiTestScene& s) {
         // After clipping, Over reaches from -50 to 50 and Under from -100 to 100, so the panel's
         // full size must not be what counts.
         s.box("Under", {0, 0}, {200, 100});
         Object& mask = s.element("Mask", {0, 0}, {100, 100});
         mask.add<RectMask>();
         s.box("Over", {0, 0}, {300, 200}, &mask);
       },
       false},
      {"a label under an opaque panel, whose lines may leave its rectangle",
       [](UiTestScene& s) {
         s.element("Under", {0, 0}, {200, 100}).add<Text>().text = "通缉";
         s.box("Over", {0, 0}, {300, 200});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiTestScene s;
    c.make(s);
    // The caller decides which pictures are opaque. Here solid alone qualifies, recognised by its
    // address.
    EXPECT_EQ(underIsCovered(s, [&](const Image& p) { return &p == solid.get(); }), c.covered);
  }
}

// What is hidden costs no vertices at all.
TEST(CoveredNodes, AnOpaqueFullScreenPageLeavesNothingBeneathItInTheDrawLists) {
  UiTestScene s;
  // Centres are 300 apart and the buttons 200 wide, so none overlaps another: five separate quads
  // of four vertices make the 20 expected below.
  for (int i = 0; i < 5; ++i) s.box("Button", {-600.f + 300.f * static_cast<float>(i), 0.f}, {200, 100});
  s.frames();
  UiDrawer& drawer = s.ui().drawer();
  const int before = drawer.build(s.ui().layout(), {1920, 1080})->TotalVtxCount;
  // Created after the buttons and so drawn over them. It fills the whole screen with alpha 1,
  // which leaves its own four vertices as the total.
  Object& page = s.box("Page", {0, 0}, {1920, 1080});
  page.get<UiImage>()->color = {0.1f, 0.12f, 0.14f, 1.f};
  s.frames();
  EXPECT_EQ(before, 20);
  EXPECT_EQ(drawer.build(s.ui().layout(), {1920, 1080})->TotalVtxCount, 4);
}

}  // namespace
}  // namespace gx::test
