/*
 * Builds a small interface scene, runs frames so that it is laid out, and asks the layout which
 * object lies topmost at a point. The table-driven test starts from the same four elements in each
 * case, applies that case's change, and compares the name of the object hit, or expects no hit. A
 * separate test skips touches and checks where anchored rectangles land in pixels when the screen
 * is smaller than the reference layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gx::test {
namespace {

// Back (400 wide) at the centre; Front (200 wide) overlapping its right half, drawn after
// it; a graphic-less Panel holding Child on Back's left half.
struct HitCase {
  const char* what;
  // Left empty when the case tests the plain scene; the test checks for that, since calling an
  // empty std::function throws.
  std::function<void(UiTestScene&)> change;
  glm::vec2 point;
  const char* expected;  // null: nothing
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description in place of
// the struct's raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, TopMostTakesTheTouch) {
  UiTestScene s;
  s.box("Back", {0, 0}, {400, 400});
  s.box("Front", {100, 0}, {200, 200});
  Object& panel = s.rt().world().create("Panel", &s.canvas());
  panel.add<RectTransform>().stretch();
  s.box("Child", {-100, 0}, {100, 100}, &panel);
  // The change comes before the frames, so the layout that hitTest reads already includes it.
  if (GetParam().change) GetParam().change(s);
  s.frames();
  Object* hit = s.ui().layout().hitTest(UiTestScene::at(GetParam().point));
  if (GetParam().expected) {
    // An ASSERT, because the next line dereferences the hit.
    ASSERT_NE(hit, nullptr) << GetParam().what;
    EXPECT_EQ(hit->name(), GetParam().expected) << GetParam().what;
  } else {
    EXPECT_EQ(hit, nullptr) << GetParam().what;
  }
}

// Dereferences the lookup unchecked, so the name must belong to an object already in the scene.
Object& named(UiTestScene& s, const char* name) { return *s.rt().world().findAny(name); }

// Points are in reference units from the screen centre; Back covers -200..200 both ways and Front
// covers x 0..200, y -100..100. Turned by 45 degrees, Front still reaches 100 towards its old
// corner, but (190, 90) is 127 from its centre, so Back is hit. Along x it now reaches 141, so
// (235, 0), 135 away, hits Front beyond Back's edge. At half scale it spans x 50..150 and misses
// 180. Tests are named by index because descriptions contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Ui, HitTest,
    ::testing::Values(
        HitCase{"later sibling on top", nullptr, {100, 0}, "Front"},
        HitCase{"uncovered part of the back", nullptr, {-150, 150}, "Back"},
        HitCase{"child drawn after its parent's earlier sibling", nullptr, {-100, 0}, "Child"},
        HitCase{"outside everything", nullptr, {500, 0}, nullptr},
        HitCase{"inactive parent hides its child", [](UiTestScene& s) { named(s, "Panel").setActive(false); },
                {-100, 0}, "Back"},
        HitCase{"zero-opacity group lets touches through",
                [](UiTestScene& s) { named(s, "Front").add<CanvasGroup>().alpha = 0.f; }, {100, 0}, "Back"},
        HitCase{"zero opacity multiplies down to children",
                [](UiTestScene& s) { named(s, "Panel").add<CanvasGroup>().alpha = 0.f; }, {-100, 0}, "Back"},
        HitCase{"half-transparent group still takes touches",
                [](UiTestScene& s) { named(s, "Front").add<CanvasGroup>().alpha = 0.5f; }, {100, 0}, "Front"},
        HitCase{"group that does not block",
                [](UiTestScene& s) { named(s, "Front").add<CanvasGroup>().blocksRaycasts = false; }, {100, 0},
                "Back"},
        HitCase{"a masked child is cut off outside its frame",
                [](UiTestScene& s) {
                  // Wide is centred on Front and spans x -200..400, but the mask keeps 0..200 of
                  // it. The point at 300 is inside Wide, outside the mask and past Back's edge at
                  // 200, so nothing is left to hit.
                  named(s, "Front").add<RectMask>();
                  s.box("Wide", {0, 0}, {600, 100}, &named(s, "Front"));
                },
                {300, 0}, nullptr},
        HitCase{"a masked child still takes touches inside its frame",
                [](UiTestScene& s) {
                  // Same scene, but 150 is within the mask's 0..200, and the child lies over its
                  // parent Front.
                  named(s, "Front").add<RectMask>();
                  s.box("Wide", {0, 0}, {600, 100}, &named(s, "Front"));
                },
                {150, 0}, "Wide"},
        HitCase{"graphic that is no touch target",
                [](UiTestScene& s) { named(s, "Front").get<UiImage>()->raycastTarget = false; }, {100, 0}, "Back"},
        HitCase{"disabled graphic",
                [](UiTestScene& s) { named(s, "Front").get<UiImage>()->setEnabled(false); }, {100, 0}, "Back"},
        HitCase{"rotated square misses its old corner",
                [](UiTestScene& s) { named(s, "Front").transform().setLocalEulerAngles({0, 0, 45}); }, {190, 90},
                "Back"},
        HitCase{"rotated square reaches further along its diagonal",
                [](UiTestScene& s) { named(s, "Front").transform().setLocalEulerAngles({0, 0, 45}); }, {235, 0},
                "Front"},
        HitCase{"scaled-down square",
                [](UiTestScene& s) { named(s, "Front").transform().setLocalScale({0.5f, 0.5f, 1}); }, {180, 0},
                "Back"},
        HitCase{"canvas with a higher sort order is on top",
                [](UiTestScene& s) {
                  Object& c = s.rt().world().create("Overlay");
                  c.add<Canvas>().sortOrder = 1;
                  // Spans x 75..125, so the tested point is inside this box, Front and Back at
                  // once and the canvas order has to decide.
                  s.box("OverlayBox", {100, 0}, {50, 50}, &c);
                  s.canvas().get<Canvas>()->sortOrder = 0;
                },
                {100, 0}, "OverlayBox"},
        HitCase{"canvas with a lower sort order is beneath",
                [](UiTestScene& s) {
                  Object& c = s.rt().world().create("Underlay");
                  c.add<Canvas>().sortOrder = -1;
                  s.box("UnderlayBox", {100, 0}, {50, 50}, &c);
                },
                {100, 0}, "Front"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return "Case" + std::to_string(info.index); });

// The anchors are changed after the boxes are made, so the same offsets are then measured from the
// new anchors.
TEST(UiLayout, AnchorsAndPivotFollowTheScreenSize) {
  UiTestScene s;
  // A 1280x720 screen scales the 1920x1080 layout by two thirds.
  s.rt().device().screen = {1280, 720};
  Object& corner = s.box("Corner", {-50, -50}, {100, 100});
  RectTransform& r = *corner.get<RectTransform>();
  r.anchorMin = r.anchorMax = {1, 1};
  r.pivot = {1, 1};
  Object& bar = s.box("Bar", {0, 0}, {0, 40});
  RectTransform& b = *bar.get<RectTransform>();
  // Anchors 0 and 1 across give the bar its parent's full width plus the size's x, which is 0
  // here.
  b.anchorMin = {0, 0};
  b.anchorMax = {1, 0};
  b.pivot = {0.5f, 0};
  s.frames();
  // The corner box ends 50 reference units (33 px) in from the top-right corner.
  EXPECT_NEAR(r.localToScreen(r.rectMax()).x, 1280.f - 50.f * 2 / 3, 1e-3);
  EXPECT_NEAR(r.localToScreen(r.rectMax()).y, 720.f - 50.f * 2 / 3, 1e-3);
  // 150 units are the 50 of inset plus the box's own 100, which puts its left edge at 1180 px.
  EXPECT_NEAR(r.localToScreen(r.rectMin()).x, 1280.f - 150.f * 2 / 3, 1e-3);
  // The bar spans the bottom edge, 40 units high.
  EXPECT_NEAR(b.localToScreen(b.rectMin()).x, 0.f, 1e-3);
  EXPECT_NEAR(b.localToScreen(b.rectMax()).x, 1280.f, 1e-3);
  EXPECT_NEAR(b.localToScreen(b.rectMax()).y, 40.f * 2 / 3, 1e-3);
}

}  // namespace
}  // namespace gx::test
