#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace gx {

class Input;
struct Device;

// The desktop window with its OpenGL context (3.3 core, or GLES 3.0 where that is all
// there is), and the desktop's events turned into the touch game's input.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Gravlox";
    glm::ivec2 size{1280, 720};
    bool fullScreen = false;
    bool vsync = true;
    // The phones' GLES 3.0 even where desktop GL exists, to check the shaders keep to it.
    bool gles = false;
  };

  static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Feeds the input model; false once the window was closed.
  bool pumpEvents(Input& input, float dt);
  // Applies what the game asked of the display (full screen, its resolution) and reports
  // the screen back.
  void follow(Device& device);
  glm::ivec2 size() const;
  glm::ivec2 drawableSize() const;
  // The desktop's mode on the window's display; zero when the system does not say.
  glm::ivec2 displaySize() const;
  void swap();
  void setVsync(bool on);
  bool consoleKeyPressed();
  static int systemMemoryMb();

 private:
  struct Impl;
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  void applyFullScreen(bool on, glm::ivec2 resolution);
  std::unique_ptr<Impl> impl_;
};

}  // namespace gx
