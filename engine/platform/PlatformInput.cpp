/*
 * Turns SDL events and device state into the touches, keys, axes and acceleration the game reads
 * from Input. handle takes one event at a time and remembers what is held or deflected; update
 * then works with the frame time and applies what lasts: the pad's look finger and the tilt. Mouse
 * look and the pad's right stick both act as a finger dragged across the screen through lookBy,
 * each with its own touch id. Touch positions have y growing upwards, so SDL's y is flipped on the
 * way in.
 */
#include "engine/platform/PlatformInput.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace gx {

namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kMaxTilt = 0.7f;  // of gravity, the most a player tilts a phone while steering

std::optional<Key> mapKey(SDL_Keycode k) {
  // Relies on the letters of Key being consecutive, as SDL's are: SDLK_c is 2 past SDLK_a and
  // gives Key::A + 2.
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
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return std::nullopt;
  }
}

std::optional<Key> mapButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;
    case SDL_CONTROLLER_BUTTON_B: return Key::C;
    case SDL_CONTROLLER_BUTTON_X: return Key::F;
    case SDL_CONTROLLER_BUTTON_Y: return Key::Q;
    case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Tab;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::LeftShift;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::LeftCtrl;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}

float stickValue(Sint16 raw) {
  // The clamp is for -32768, which would come out just below -1.
  float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
  if (std::abs(v) < kStickDeadZone) return 0.f;
  // The rest of the travel is stretched over 0 to 1, so the value grows from zero at the edge of
  // the dead zone instead of jumping to 0.2. A raw 16384 is about 0.5 and gives (0.5 - 0.2) / 0.8
  // = 0.375.
  return std::copysign((std::abs(v) - kStickDeadZone) / (1.f - kStickDeadZone), v);
}

// The sensor's device axes (portrait, m/s², what holds the phone up) as the game reads them.
glm::vec3 screenAxes(const float* data) {
  // A phone lying face up at rest reports about +9.8 on z; the sign change and division make that
  // (0, 0, -1), the same as the keys' untilted vector.
  const glm::vec3 d = -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
  // x and y turn with the picture, so a tilt means the same on screen however the phone is held; z
  // runs through the screen and stays.
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return {-d.y, d.x, d.z};  // turned with its right side up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {d.y, -d.x, d.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-d.x, -d.y, d.z};
    default: return d;
  }
}

}  // namespace

PlatformInput::~PlatformInput() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
}

void PlatformInput::openAccelerometer() {
  // Set before the search, so a device without a sensor is not searched again every frame.
  accelerometerLooked_ = true;
  // A desktop has none; its tilt comes from the keys, a script or a replay.
  if (SDL_WasInit(SDL_INIT_SENSOR) == 0 && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) Log::info(fmt::format("accelerometer: {}", SDL_SensorGetName(accelerometer_)));
    // Only the first accelerometer is tried, even if it fails to open.
    return;
  }
}

// A 1200 by 600 screen gives (800, 300).
glm::vec2 PlatformInput::lookAnchor(glm::ivec2 screen) {
  // The middle of the right two-thirds, where a thumb rests to look around.
  return {static_cast<float>(screen.x) * 2.f / 3.f, static_cast<float>(screen.y) * 0.5f};
}

// Reading clears the flag, so one press is reported once.
bool PlatformInput::consoleKeyPressed() { return std::exchange(consoleKey_, false); }

void PlatformInput::setLookMode(bool on, Input& input, glm::ivec2 screen) {
  // Asking for the current mode does nothing, which keeps each touchDown paired with one touchUp.
  if (on == lookMode_) return;
  lookMode_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  if (on) {
    lookFinger_ = lookAnchor(screen);
    input.touchDown(kLookTouch, lookFinger_);
  } else {
    input.touchUp(kLookTouch);
  }
  Log::info(on ? "mouse look on (M to release the mouse)" : "mouse look off");
}

void PlatformInput::lookBy(int id, glm::vec2 delta, glm::vec2& finger, Input& input, glm::ivec2 screen) {
  finger += delta;
  const float left = static_cast<float>(screen.x) / 3.f;
  if (finger.x < left || finger.x >= screen.x || finger.y < 0.f || finger.y >= screen.y) {
    // The finger ran off the look area: lift it and put it down again in the middle, as a
    // player would, so looking never stops at a screen edge.
    input.touchUp(id);
    // On a 1200 by 600 screen, a finger at x 1195 moved by 10 reaches 1205 and is off the area. It
    // goes down again at (800, 300) and then moves to (810, 300), so this step's motion still
    // counts and the jump back is not seen as a drag. The caller's finger is updated through the
    // reference.
    finger = lookAnchor(screen) + delta;
    input.touchDown(id, lookAnchor(screen));
  }
  input.touchMove(id, finger);
}

void PlatformInput::updateAxes(Input& input) {
  const float keysX = (arrows_[1] ? 1.f : 0.f) - (arrows_[0] ? 1.f : 0.f);
  const float keysY = (arrows_[3] ? 1.f : 0.f) - (arrows_[2] ? 1.f : 0.f);
  // Keys win over the stick, axis by axis. Opposite keys cancel to zero, which hands the axis back
  // to the stick.
  input.setAxis("Horizontal", keysX != 0.f ? keysX : stick_.x);
  input.setAxis("Vertical", keysY != 0.f ? keysY : stick_.y);
  input.setAxis("Throttle", throttle_);
  input.setAxis("Brake", brakeTrigger_);
  input.setAxis("CarLookX", lookStick_.x);
}

void PlatformInput::handle(const SDL_Event& e, Input& input, glm::ivec2 screen) {
  auto toScreen = [screen](int x, int y) { return glm::vec2(static_cast<float>(x), static_cast<float>(screen.y - y)); };
  const glm::vec2 centre = glm::vec2(screen) * 0.5f;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        // In look mode the pointer is hidden and has no useful position, so a click lands in the
        // middle of the screen.
        input.touchDown(kMouseTouch, lookMode_ ? centre : toScreen(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (lookMode_) {
        lookBy(kLookTouch, {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)}, lookFinger_, input,
               screen);
      } else if (mouseDown_) {
        input.touchMove(kMouseTouch, toScreen(e.motion.x, e.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        input.touchUp(kMouseTouch);
      }
      break;
    case SDL_TEXTINPUT: input.textInput(e.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Without this, holding M would switch mouse look on and off with each repeat.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode k = e.key.keysym.sym;
      // Letters, digits and the space bar type into a text field being edited; letting go
      // of one still goes through, so nothing held stays held.
      if (down && input.flag(Input::kTextEditing) && k >= SDLK_SPACE && k <= SDLK_z) break;
      if (down && k == SDLK_BACKQUOTE) consoleKey_ = true;
      if (down && k == SDLK_m) setLookMode(!lookMode_, input, screen);
      if (auto key = mapKey(k)) down ? input.keyDown(*key) : input.keyUp(*key);
      // The slots run left, right, down, up, the order updateAxes reads them in.
      int dir = -1;
      if (k == SDLK_a || k == SDLK_LEFT) dir = 0;
      if (k == SDLK_d || k == SDLK_RIGHT) dir = 1;
      if (k == SDLK_s || k == SDLK_DOWN) dir = 2;
      if (k == SDLK_w || k == SDLK_UP) dir = 3;
      if (dir >= 0) {
        arrows_[dir] = down;
        updateAxes(input);
      }
      // Same slot order as the arrows. The state is only stored here; update turns it into a tilt.
      const SDL_Keycode tilt[4] = {SDLK_j, SDLK_l, SDLK_k, SDLK_i};
      for (int i = 0; i < 4; ++i) {
        if (k == tilt[i]) tiltKeys_[i] = down;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (!pad_) {
        // In this event `which` is a device index, as the open call wants; in the removal event
        // below it is an instance id, hence the different comparison there. Further pads are
        // ignored while one is open.
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        if (pad_) Log::info(fmt::format("gamepad: {}", SDL_GameControllerName(pad_)));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // An unplugged pad sends no closing axis events, so without these zeros a held throttle or
        // stick would stay on.
        stick_ = lookStick_ = glm::vec2(0.f);
        throttle_ = brakeTrigger_ = 0.f;
        updateAxes(input);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = stickValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stick_.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: stick_.y = -v; break;  // the pad's y grows downwards
        case SDL_CONTROLLER_AXIS_RIGHTX: lookStick_.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: lookStick_.y = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
          // Both triggers are read afresh from the pad, whichever of them moved. They rest at 0,
          // so the dead zone swallows the first fifth of the pull.
          brakeTrigger_ = stickValue(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
          throttle_ = stickValue(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
          break;
        }
        default: break;
      }
      updateAxes(input);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto key = mapButton(e.cbutton.button)) {
        e.type == SDL_CONTROLLERBUTTONDOWN ? input.keyDown(*key) : input.keyUp(*key);
      }
      break;
    case SDL_SENSORUPDATE:
      // A newer reading replaces one that update has not yet taken, so only the latest counts.
      if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
        phoneReading_ = screenAxes(e.sensor.data);
      break;
    default: break;
  }
}

void PlatformInput::update(Input& input, glm::ivec2 screen, float dt) {
  // A phone brings its keyboard up while a text field takes the typing and puts it away
  // after; a desktop's keyboard types all along.
  const bool typing = input.flag(Input::kTextEditing);
  // Acts only on a change, so the keyboard is not asked for again every frame.
  if (typing != typing_ && SDL_HasScreenKeyboardSupport()) typing ? SDL_StartTextInput() : SDL_StopTextInput();
  typing_ = typing;
  // stickValue returns an exact zero inside the dead zone, so a stick at rest lifts the finger.
  const bool stickActive = glm::length(lookStick_) > 0.f;
  if (stickActive && !padLooking_) {
    padLooking_ = true;
    padFinger_ = lookAnchor(screen);
    input.touchDown(kPadLookTouch, padFinger_);
  } else if (!stickActive && padLooking_) {
    padLooking_ = false;
    input.touchUp(kPadLookTouch);
  }
  // Scaled by the frame time, so the turning speed does not depend on the frame rate.
  if (padLooking_) lookBy(kPadLookTouch, lookStick_ * kPadLookSpeed * dt, padFinger_, input, screen);

  if (!accelerometerLooked_) openAccelerometer();
  // A phone's reading goes before the keys. In frames without a new one the code below runs, but
  // unmoved tilt keys send nothing and the last reading stands.
  if (phoneReading_) {
    input.setAcceleration(*phoneReading_);
    phoneReading_.reset();
    return;
  }
  glm::vec2 tilt((tiltKeys_[1] ? 1.f : 0.f) - (tiltKeys_[0] ? 1.f : 0.f),
                 (tiltKeys_[3] ? 1.f : 0.f) - (tiltKeys_[2] ? 1.f : 0.f));
  // With L held the tilt is (0.7, 0), and the normalized vector sent below is about (0.57, 0,
  // -0.82).
  tilt = glm::clamp(tilt, -1.f, 1.f) * kMaxTilt;
  // The first pass only remembers the tilt, so starting up does not overwrite an acceleration set
  // elsewhere.
  if (!lastTilt_ || *lastTilt_ != tilt) {
    // Only once it changes, so that scripts and tests may set the tilt themselves.
    if (lastTilt_) input.setAcceleration(glm::normalize(glm::vec3(tilt, -1.f)));
    lastTilt_ = tilt;
  }
}

}  // namespace gx
