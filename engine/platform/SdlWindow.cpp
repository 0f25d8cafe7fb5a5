/*
 * Opens the desktop window with its GL context through SDL, feeds SDL's events to the
 * PlatformInput it owns, and carries display state between the window and the game's Device.
 * open() hands out a window only once both the SDL window and a context exist. pumpEvents() notes
 * whether the app is in the background and follow() later copies that into the Device, so pumping
 * first passes on this frame's state, not the last one's.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <utility>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformInput.h"

namespace gx {

// `fullScreen` and `resolution` hold what the game last asked for, not what the display granted;
// follow() compares new requests against them.
struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  PlatformInput input;
  bool fullScreen = false;
  glm::ivec2 resolution{0};
  bool background = false;
};

namespace {

// SDL keeps these attributes between calls, so each attempt sets all three again: the GLES retry
// must not inherit the core profile or minor version 3. Null on failure.
SDL_GLContext createContext(SDL_Window* window, bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  return SDL_GL_CreateContext(window);
}

}  // namespace

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& o, std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    // No gamepad support is no reason to run without a window.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = SDL_GetError();
      return nullptr;
    }
  }
  // These choose the window's pixel format, so they must be set before the window is created.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  auto impl = std::make_unique<Impl>();
  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (o.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.size.x, o.size.y,
                                  flags);
  if (!impl->window) {
    if (error) *error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  impl->context = createContext(impl->window, o.gles);
  // A caller who asked for GLES has just had this very request refused, so only the desktop
  // profile gets a second try.
  if (!impl->context && !o.gles) {
    Log::warn(fmt::format("no OpenGL 3.3 core context ({}); trying GLES 3.0", SDL_GetError()));
    impl->context = createContext(impl->window, true);
  }
  if (!impl->context) {
    // Read the message before the cleanup below, whose own SDL calls could replace it.
    if (error) *error = SDL_GetError();
    SDL_DestroyWindow(impl->window);
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  impl->fullScreen = o.fullScreen;
  // What the window opened at counts as applied, so the first frame changes no display mode.
  SDL_GetWindowSize(impl->window, &impl->resolution.x, &impl->resolution.y);
  auto window = std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
  // The swap interval belongs to the current context, hence only after SDL_GL_MakeCurrent.
  window->setVsync(o.vsync);
  return window;
}

SdlWindow::~SdlWindow() {
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

// In window coordinates, the units of SDL's mouse events; drawableSize() counts the pixels GL
// draws to.
glm::ivec2 SdlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::displaySize() const {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(impl_->window), &mode) != 0) return {0, 0};
  return {mode.w, mode.h};
}

void SdlWindow::swap() { SDL_GL_SwapWindow(impl_->window); }

void SdlWindow::setVsync(bool on) {
  // Adaptive first: a late frame tears instead of waiting a whole refresh.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Reached with `on` when the driver refuses adaptive sync; plain vsync is next, and a refusal of
  // that is only logged.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) Log::warn(fmt::format("vsync: {}", SDL_GetError()));
}

int SdlWindow::systemMemoryMb() { return SDL_GetSystemRAM(); }

bool SdlWindow::consoleKeyPressed() { return impl_->input.consoleKeyPressed(); }

bool SdlWindow::pumpEvents(Input& input, float dt) {
  // Taken once, so every event of this pump is measured against the same size, even if a resize is
  // among them.
  const glm::ivec2 screen = size();
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    // Quitting does not end the loop: the queue is still drained and the input updated before
    // false is returned.
    if (e.type == SDL_QUIT) open = false;
    // Events apply in order, so a window minimised and restored within one pump ends up in the
    // foreground.
    if (e.type == SDL_APP_WILLENTERBACKGROUND ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED))
      impl_->background = true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED))
      impl_->background = false;
    impl_->input.handle(e, input, screen);
  }
  // Runs even when no event came: a held stick sends none, yet must keep acting over `dt`.
  impl_->input.update(input, screen, dt);
  return open;
}

void SdlWindow::applyFullScreen(bool on, glm::ivec2 resolution) {
  if (!on) {
    SDL_SetWindowFullscreen(impl_->window, 0);
    return;
  }
  SDL_DisplayMode wanted{};
  wanted.w = resolution.x;
  wanted.h = resolution.y;
  SDL_DisplayMode closest{};
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  // SDL looks for a mode at least as large as the request and gives null if all are smaller:
  // 1280x720 on a display offering 1024x768 and 1920x1080 becomes 1920x1080. The refresh rate and
  // format left at zero default to the desktop's.
  if (resolution.x > 0 && resolution.y > 0 && SDL_GetClosestDisplayMode(display, &wanted, &closest)) {
    // Exclusive full screen uses the window's stored mode, so this comes before the switch. A
    // failed switch falls through to the desktop mode below.
    SDL_SetWindowDisplayMode(impl_->window, &closest);
    if (SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN) == 0) return;
  }
  // No such mode on this display: fill the desktop at its own resolution instead.
  Log::warn(fmt::format("full screen {}x{}: no such display mode; using the desktop's", resolution.x, resolution.y));
  SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Requests are recorded whether or not the display granted them, so a refused mode is not tried
// again each frame. A change from 1280x720 to 1920x1080 while windowed is only stored; when full
// screen is switched on later, the differing flag applies it.
void SdlWindow::follow(Device& device) {
  if (device.fullScreen != impl_->fullScreen ||
      (device.fullScreen && device.fullScreenResolution != impl_->resolution)) {
    applyFullScreen(device.fullScreen, device.fullScreenResolution);
    impl_->fullScreen = device.fullScreen;
  }
  // Windowed, the requested resolution waits for full screen: the desktop player sized the
  // window themselves.
  impl_->resolution = device.fullScreenResolution;
  // Asked after any switch above, so the game is told the size that resulted.
  device.screen = size();
  device.inBackground = impl_->background;
}

}  // namespace gx
