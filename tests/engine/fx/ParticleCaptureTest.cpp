#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderSystems.h"
#include "tests/support/SceneTestContext.h"

// Mesa's software rasteriser keeps its compiled shaders and driver state until exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n";
}

namespace {

int reddish(const gx::Image& image) {
  int n = 0;
  for (int y = 0; y < image.size().y; ++y) {
    for (int x = 0; x < image.size().x; ++x) {
      const glm::vec4 c = image.pixel(x, y);
      if (c.r > 0.5f && c.g < 0.3f && c.b < 0.3f) ++n;
    }
  }
  return n;
}

}  // namespace

TEST(ParticleCapture, LiveParticlesShowOnScreenAndClearedOnesDoNot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  // Never closed: once SDL unloads Mesa the leak checker blames us for the driver's memory.
  static gx::SdlWindow* window = gx::SdlWindow::open({"fx test", {320, 180}, false, false, false}, &error).release();
  ASSERT_NE(window, nullptr) << error;

  gx::test::SceneTestContext ctx;
  ctx.rt().addSystem<gx::FxSystem>(ctx.rt());
  gx::addRenderer(ctx.rt(), [] { return window->drawableSize(); });
  gx::registerRenderCommands(ctx.rt());
  ctx.rt().device().screen = window->size();
  ctx.world().create("Camera").add<gx::Camera>();

  gx::ParticleSettings red;
  red.looping = true;
  red.bursts = {{0.f, 40}};
  red.shape = gx::EmitShape::Sphere;
  red.radius = 1.f;
  red.speed = {0.f, 0.f};
  red.lifetime = {100.f, 100.f};
  red.size = {0.8f, 0.8f};
  red.colour = {1.f, 0.f, 0.f, 1.f};
  gx::ParticleSystem& fx = ctx.world().create("Fx").add<gx::ParticleSystem>(red);
  fx.transform().setPosition({0.f, 0.f, 6.f});
  ctx.frames(2);

  auto capture = [&ctx](const char* name) {
    const auto file = ctx.data() / name;
    EXPECT_TRUE(ctx.console("screenshot " + file.string()).ok);
    ctx.frames(1);
    return gx::Image::load(file);
  };
  auto with = capture("with.png");
  fx.stop(true);
  auto without = capture("without.png");
  ASSERT_TRUE(with && without);
  const int pixels = with->size().x * with->size().y;
  // The 40 soft sprites overlap in a 1 m ball, covering about 2 % of the picture; how much
  // exactly moves with the rasteriser's rounding (x86-64 and ARM differ by a few per cent).
  EXPECT_GT(reddish(*with), pixels / 100);
  EXPECT_EQ(reddish(*without), 0);
}
