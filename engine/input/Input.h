#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  glm::vec2 position{0.f};       // screen pixels, origin bottom left
  glm::vec2 deltaPosition{0.f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The keys the game reads; the desktop layer maps more keys onto touches and axes itself.
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Escape, Tab, Space, Return, Backquote, LeftShift, LeftCtrl, Up, Down, Left, Right, Back,
  Backspace,
  Count
};

std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

// One thing a producer told the input, as a recording keeps it.
struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Axis, Acceleration, Text } kind;
  int id = 0;               // touches
  glm::vec2 position{0.f};  // touch down and move
  Key key = Key::Count;     // keys
  std::string name = {};    // the axis, or the typed text
  float value = 0.f;        // the axis
  glm::vec3 vector{0.f};    // the acceleration
};

// What the player did this frame. Producers (the platform layer, scripts, tests) queue
// events at any time; the main loop turns the queue into this frame's state in one step,
// so every reader in a frame sees the same touches and keys.
class Input {
 public:
  // Producers.
  void touchDown(int id, glm::vec2 position);
  void touchMove(int id, glm::vec2 position);
  void touchUp(int id);
  void keyDown(Key key);
  void keyUp(Key key);
  void setAxis(const std::string& name, float value);
  void setAcceleration(glm::vec3 acceleration);
  // Characters typed on a keyboard (UTF-8), for text fields; key presses stay separate.
  void textInput(std::string_view utf8);
  // A state an on-screen control holds for readers that do not know the control (the stick
  // is being walked with, the jump is on). Kept per run, so it ends with the run.
  void setFlag(std::string_view name, bool on);
  // Held while a text field takes the keyboard: printable keys then type, not play.
  static constexpr std::string_view kTextEditing = "TextEditing";

  // Any producer's event, as it is made (for recordings); apply() makes it again.
  void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
  void apply(const InputEvent& e);

  // Called by the main loop once per frame, before the frame hooks.
  void beginFrame();

  // Readers.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touchById(int id) const;
  bool keyPressedThisFrame(Key key) const { return pressed_[index(key)]; }
  bool keyReleasedThisFrame(Key key) const { return released_[index(key)]; }
  bool keyHeld(Key key) const { return held_[index(key)]; }
  float axis(const std::string& name) const;
  glm::vec3 acceleration() const { return acceleration_; }
  bool flag(std::string_view name) const;
  const std::string& textThisFrame() const { return text_; }
  // The Android back key; on desktop Escape stands for it.
  bool backPressed() const { return keyPressedThisFrame(Key::Back) || keyPressedThisFrame(Key::Escape); }

 private:
  static size_t index(Key key) { return static_cast<size_t>(key); }

  struct Event {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp } kind;
    int id = 0;
    glm::vec2 position{0.f};
    Key key = Key::Count;
  };
  struct LiveTouch {
    int id;
    glm::vec2 position;
    glm::vec2 lastFramePosition;
    bool began;
    bool ended;
    bool endReported;
  };

  std::vector<Event> queue_;
  std::vector<LiveTouch> live_;
  std::vector<Touch> touches_;
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  std::unordered_map<std::string, float> axes_;
  std::vector<std::string> flags_;
  glm::vec3 acceleration_{0.f, 0.f, -1.f};  // a phone lying flat, screen up
  std::string pendingText_;
  std::string text_;
  std::function<void(const InputEvent&)> observer_;
};

}  // namespace gx
