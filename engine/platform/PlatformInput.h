#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace gx {

class Input;

// Turns a desktop's mouse, keyboard and gamepad into the phone game's controls:
// - the left mouse button is finger 0 (origin bottom left);
// - WASD / arrows and the left stick are the joystick axes "Horizontal" and "Vertical";
// - M captures the mouse: its motion then drags a virtual finger on the right two-thirds of
//   the screen, where the game's look area is; the right stick drags one the same way;
// - I/J/K/L tilt the "phone" (device acceleration); a real phone's accelerometer does, in g
//   and turned to the screen's axes (x right, y up, z out of the screen; lying flat face up
//   reads (0, 0, -1)), so sideways is sideways whichever way the landscape screen is turned;
// - the right trigger is the axis "Throttle", the left "Brake" (the car's pedals), and the
//   right stick's sideways push is also "CarLookX" (the driving camera's look);
// - gamepad buttons press the keys the game reads (A jump, B C, X F, Y Q, Start Escape,
//   Back Tab).
class PlatformInput {
 public:
  static constexpr int kMouseTouch = 0;
  static constexpr int kLookTouch = 10;
  static constexpr int kPadLookTouch = 11;
  static constexpr float kPadLookSpeed = 900.f;  // pixels per second at full stick

  ~PlatformInput();
  void handle(const SDL_Event& event, Input& input, glm::ivec2 screen);
  // Once per frame after the events: sticks and tilt keys act over time.
  void update(Input& input, glm::ivec2 screen, float dt);
  bool consoleKeyPressed();

 private:
  void setLookMode(bool on, Input& input, glm::ivec2 screen);
  void lookBy(int id, glm::vec2 delta, glm::vec2& finger, Input& input, glm::ivec2 screen);
  void updateAxes(Input& input);
  void openAccelerometer();
  static glm::vec2 lookAnchor(glm::ivec2 screen);

  _SDL_GameController* pad_ = nullptr;
  _SDL_Sensor* accelerometer_ = nullptr;
  bool accelerometerLooked_ = false;
  std::optional<glm::vec3> phoneReading_;  // the latest, passed on once a frame
  bool consoleKey_ = false;
  bool mouseDown_ = false;
  bool lookMode_ = false;
  bool typing_ = false;
  glm::vec2 lookFinger_{0.f};
  bool padLooking_ = false;
  glm::vec2 padFinger_{0.f};
  bool arrows_[4] = {false, false, false, false};  // left, right, down, up
  bool tiltKeys_[4] = {false, false, false, false};  // J, L, K, I
  glm::vec2 stick_{0.f};
  glm::vec2 lookStick_{0.f};
  float throttle_ = 0.f;      // right trigger
  float brakeTrigger_ = 0.f;  // left trigger
  std::optional<glm::vec2> lastTilt_;
};

}  // namespace gx
