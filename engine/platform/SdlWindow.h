#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace gx {

class Input;

// The desktop window. It turns the desktop's mouse, keyboard and window events into the
// touch game's input: the mouse is a finger, WASD and the arrows are the joystick.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Gravlox";
    glm::ivec2 size{1280, 720};
    bool fullScreen = false;
  };

  static std::unique_ptr<SdlWindow> open(const Options& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Feeds the input model; false once the window was closed.
  bool pumpEvents(Input& input);
  glm::ivec2 size() const;
  // Placeholder drawing until the renderer lands: a sky colour and a dark veil.
  void present(glm::vec4 clear, float veil);
  bool consoleKeyPressed();
  static int systemMemoryMb();

 private:
  struct Impl;
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace gx
