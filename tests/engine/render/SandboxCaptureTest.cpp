#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/Renderer.h"
#include "tests/support/SceneTestContext.h"

// Built twice: on desktop GL, and on GLES 3 to hold the shaders to what phones have.
#ifndef GX_TEST_GLES
#define GX_TEST_GLES 0
#endif
#if GX_TEST_GLES
#define GX_TEST_SUITE SandboxCaptureGles
#else
#define GX_TEST_SUITE SandboxCapture
#endif

// Mesa's software rasteriser keeps its compiled shaders and driver state until exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n";
}

namespace {

// One window for the whole program, never closed: Mesa keeps a few allocations in its
// driver for the life of the process, and once SDL unloads the driver at close the leak
// checker can no longer see them and reports them as ours.
gx::SdlWindow* sharedWindow(std::string* error) {
  // Mesa draws without any X server this way; an Xvfb run may set its own driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  static gx::SdlWindow* window =
      gx::SdlWindow::open({"render test", {320, 180}, false, false, GX_TEST_GLES != 0}, error).release();
  return window;
}

float luminance(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

std::shared_ptr<gx::Image> captureSandbox(gx::test::SceneTestContext& ctx, bool shadows, const std::string& name) {
  EXPECT_TRUE(ctx.console(std::string("render shadows ") + (shadows ? "on" : "off")).ok);
  const auto file = ctx.data() / name;
  EXPECT_TRUE(ctx.console("screenshot " + file.string()).ok);
  ctx.frames(1);
  return gx::Image::load(file);
}

}  // namespace

TEST(GX_TEST_SUITE, DrawsALitSceneWhoseShadowsDarkenTheGround) {
  std::string error;
  gx::SdlWindow* window = sharedWindow(&error);
  ASSERT_NE(window, nullptr) << error;

  gx::test::SceneTestContext ctx;
  gx::addRenderer(ctx.rt(), [window] { return window->drawableSize(); });
  ASSERT_EQ(ctx.log().count("info", "renderer:", "OpenGL ES"), GX_TEST_GLES) << "not the GL this build asked for";
  gx::registerRenderCommands(ctx.rt());
  ctx.rt().device().screen = window->size();
  ASSERT_TRUE(ctx.console("sandbox render").ok);
  ctx.frames(2);
  // Hold the orbiting camera still so the two pictures differ only by the shadows.
  ctx.rt().time().setTimeScale(0.f);

  auto lit = captureSandbox(ctx, false, "unshadowed.png");
  auto shadowed = captureSandbox(ctx, true, "shadowed.png");
  ASSERT_NE(lit, nullptr);
  ASSERT_NE(shadowed, nullptr);
  ASSERT_EQ(lit->size(), glm::ivec2(320, 180));
  ASSERT_EQ(shadowed->size(), lit->size());

  float lo = 1.f, hi = 0.f;
  int darker = 0, brighter = 0;
  const int pixels = lit->size().x * lit->size().y;
  for (int y = 0; y < lit->size().y; ++y) {
    for (int x = 0; x < lit->size().x; ++x) {
      const float a = luminance(lit->pixel(x, y)), b = luminance(shadowed->pixel(x, y));
      lo = std::min(lo, a);
      hi = std::max(hi, a);
      if (b < a * 0.85f) ++darker;
      if (b > a * 1.05f + 0.02f) ++brighter;
    }
  }
  EXPECT_GT(hi - lo, 0.3f) << "the picture is nearly one flat colour";
  EXPECT_GT(darker, pixels / 50) << "shadows darken too little of the picture";
  EXPECT_LT(brighter, pixels / 500) << "shadows must never brighten anything";
  EXPECT_GT(ctx.rt().system<gx::Renderer>()->stats().drawCalls, 0);
}
