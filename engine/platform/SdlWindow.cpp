#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/input/Input.h"

namespace gx {

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool consoleKey = false;
  bool mouseDown = false;
  bool keys[4] = {false, false, false, false};  // left, right, down, up
};

namespace {

std::optional<Key> mapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_AC_BACK: return Key::Back;
    default: return std::nullopt;
  }
}

}  // namespace

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& o, std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.size.x, o.size.y,
                                  flags);
  if (!impl->window) {
    if (error) *error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    if (error) *error = SDL_GetError();
    SDL_DestroyWindow(impl->window);
    SDL_Quit();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::~SdlWindow() {
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

glm::ivec2 SdlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

int SdlWindow::systemMemoryMb() { return SDL_GetSystemRAM(); }

bool SdlWindow::consoleKeyPressed() { return std::exchange(impl_->consoleKey, false); }

bool SdlWindow::pumpEvents(Input& input) {
  const int height = size().y;
  auto toScreen = [height](int x, int y) {
    return glm::vec2(static_cast<float>(x), static_cast<float>(height - y));
  };
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          impl_->mouseDown = true;
          input.touchDown(0, toScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (impl_->mouseDown) input.touchMove(0, toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseDown) {
          impl_->mouseDown = false;
          input.touchUp(0);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        SDL_Keycode k = e.key.keysym.sym;
        if (down && k == SDLK_BACKQUOTE) impl_->consoleKey = true;
        if (auto key = mapKey(k)) down ? input.keyDown(*key) : input.keyUp(*key);
        int dir = -1;
        if (k == SDLK_a || k == SDLK_LEFT) dir = 0;
        if (k == SDLK_d || k == SDLK_RIGHT) dir = 1;
        if (k == SDLK_s || k == SDLK_DOWN) dir = 2;
        if (k == SDLK_w || k == SDLK_UP) dir = 3;
        if (dir >= 0) {
          impl_->keys[dir] = down;
          input.setAxis("Horizontal", (impl_->keys[1] ? 1.f : 0.f) - (impl_->keys[0] ? 1.f : 0.f));
          input.setAxis("Vertical", (impl_->keys[3] ? 1.f : 0.f) - (impl_->keys[2] ? 1.f : 0.f));
        }
        break;
      }
      default: break;
    }
  }
  return open;
}

void SdlWindow::present(glm::vec4 clear, float veil) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f); };
  SDL_SetRenderDrawColor(impl_->renderer, byte(clear.r), byte(clear.g), byte(clear.b), 255);
  SDL_RenderClear(impl_->renderer);
  if (veil > 0.f) {
    SDL_SetRenderDrawColor(impl_->renderer, 10, 10, 20, byte(veil));
    SDL_RenderFillRect(impl_->renderer, nullptr);
  }
  SDL_RenderPresent(impl_->renderer);
}

}  // namespace gx
