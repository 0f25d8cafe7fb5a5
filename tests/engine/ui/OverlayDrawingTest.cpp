#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

// Mesa's software rasteriser keeps its compiled shaders and driver state until exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\n";
}

namespace gx::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// An offscreen window with a GL 3.3 core context, as the renderer makes for the game. Never
// closed: once SDL unloads Mesa's driver the leak checker cannot see the driver's
// allocations any more and blames them on us.
bool openGlWindow() {
  static const bool ok = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("ui test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return window && SDL_GL_CreateContext(window);
  }();
  return ok;
}

// Pixels bottom row first, so (x, y) reads like screen coordinates.
std::vector<uint8_t> draw(UiSystem& ui) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  ui.drawOverlay({kWidth, kHeight});
  glFinish();
  std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

const uint8_t* at(const std::vector<uint8_t>& px, int x, int y) {
  return &px[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
}

// Lit pixels inside [x0,x1)x[y0,y1), and whether anything outside it is lit.
struct Coverage {
  int inside = 0;
  int outside = 0;
};
Coverage coverage(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1) {
  Coverage c;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = at(px, x, y);
      if (p[0] + p[1] + p[2] < 60) continue;
      (x >= x0 && x < x1 && y >= y0 && y < y1 ? c.inside : c.outside)++;
    }
  }
  return c;
}

TEST(OverlayDrawing, ChineseLabelsAndPicturesReachTheFramebuffer) {
  ASSERT_TRUE(openGlWindow()) << SDL_GetError();
  UiTestScene s;
  s.rt().device().screen = {kWidth, kHeight};
  // On 640x360 one reference unit is a third of a pixel: this label is 200x80 px, centred.
  Object& label = s.element("Fps", {0, 0}, {600, 240});
  Text& text = label.add<Text>();
  text.fontSize = 180;
  text.text = "帧";
  s.frames();

  std::vector<uint8_t> first = draw(s.ui());
  Coverage c = coverage(first, 220, 140, 420, 220);
  EXPECT_GT(c.inside, 500) << "the glyph is drawn";
  EXPECT_EQ(c.outside, 0) << "and nothing else";

  text.text = "缉";
  s.frames();
  std::vector<uint8_t> second = draw(s.ui());
  EXPECT_GT(coverage(second, 220, 140, 420, 220).inside, 500);
  // A glyph missing from the font would draw the same fallback box both times.
  int differing = 0;
  for (size_t i = 0; i < first.size(); i += 4) differing += first[i] != second[i];
  EXPECT_GT(differing, 200) << "帧 and 缉 look different";

  // A red picture in the lower-left corner, above everything drawn before it.
  Object& box = s.box("Badge", {0, 0}, {150, 150});
  RectTransform& r = *box.get<RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  box.get<UiImage>()->picture = std::make_shared<Image>(glm::ivec2(4, 4), glm::vec4(1, 0, 0, 1));
  s.frames();
  std::vector<uint8_t> third = draw(s.ui());
  const uint8_t* p = at(third, 25, 25);
  EXPECT_GT(p[0], 240);
  EXPECT_LT(p[1], 15);
  EXPECT_EQ(at(third, 60, 60)[0], 0) << "the 50 px square ends at 50";

  // A frame that masks a green strip three times its width: the strip shows only inside it
  // (pixels 470..570 across, 230..330 up).
  Object& frame = s.element("Frame", {600, 300}, {300, 300});
  frame.add<RectMask>();
  s.box("Strip", {0, 0}, {1500, 150}, &frame)
      .get<UiImage>()
      ->picture = std::make_shared<Image>(glm::ivec2(4, 4), glm::vec4(0, 1, 0, 1));
  s.frames();
  std::vector<uint8_t> fourth = draw(s.ui());
  EXPECT_GT(at(fourth, 520, 280)[1], 240) << "inside the frame";
  EXPECT_LT(at(fourth, 450, 280)[1], 15) << "cut off left of the frame";
  EXPECT_LT(at(fourth, 600, 280)[1], 15) << "cut off right of the frame";
  s.ui().releaseGpu();
}

TEST(OverlayDrawing, SeeThroughPanelsBlendAndOpaquePicturesDrawWithoutBlending) {
  ASSERT_TRUE(openGlWindow()) << SDL_GetError();
  UiTestScene s;
  s.rt().device().screen = {kWidth, kHeight};
  // A red picture 100 px square in the lower-left corner, half of it under a blue veil.
  Object& picture = s.box("Picture", {0, 0}, {300, 300});
  RectTransform& r = *picture.get<RectTransform>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  picture.get<UiImage>()->picture = std::make_shared<Image>(glm::ivec2(4, 4), glm::vec4(1, 0, 0, 1));
  Object& veil = s.box("Veil", {0, 0}, {150, 300});
  RectTransform& v = *veil.get<RectTransform>();
  v.anchorMin = v.anchorMax = v.pivot = {0, 0};
  veil.get<UiImage>()->color = {0, 0, 1, 0.5f};
  s.frames();

  std::vector<uint8_t> px = draw(s.ui());
  const uint8_t* under = at(px, 25, 50);
  EXPECT_NEAR(under[0], 128, 2) << "half the picture's red";
  EXPECT_NEAR(under[2], 128, 2) << "half the veil's blue";
  const uint8_t* beside = at(px, 75, 50);
  EXPECT_GT(beside[0], 250);
  EXPECT_LT(beside[2], 5);
  OverlayCensus drawn = s.ui().overlayCensus();
  EXPECT_NEAR(drawn.pixels, 100.0 * 100.0 + 50.0 * 100.0, 1.0);
  EXPECT_NEAR(drawn.blendedPixels, 50.0 * 100.0, 1.0) << "only the veil is blended";
  EXPECT_NEAR(drawn.sampledPixels, 100.0 * 100.0, 1.0) << "only the picture reads a texture";

  // One see-through pixel in the picture and it must be blended too.
  std::vector<uint8_t> rgba(4 * 4 * 4, 255);
  rgba[3] = 0;
  picture.get<UiImage>()->picture = std::make_shared<Image>(glm::ivec2(4, 4), std::move(rgba));
  s.frames();
  draw(s.ui());
  EXPECT_NEAR(s.ui().overlayCensus().blendedPixels, 100.0 * 100.0 + 50.0 * 100.0, 1.0);
  s.ui().releaseGpu();
}

}  // namespace
}  // namespace gx::test
