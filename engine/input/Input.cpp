/*
 * Collects what producers report and turns it into one steady picture per frame. Touch and key
 * calls wait in a queue until beginFrame replays them in order onto the live touches and the held
 * keys, then rebuilds the list of touches that readers see. Typed text is held back in the same
 * way, while axes, acceleration and flags take effect at once. An observer, if set, hears of each
 * touch, key, axis, acceleration and text call before it is stored, and apply sends such an event
 * back through the same calls.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace gx {

namespace {
constexpr std::string_view kKeyNames[] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "escape", "tab", "space", "return", "backquote", "shift", "ctrl", "up", "down", "left",
    "right", "back", "backspace"};
// Both lookups cast between a position in this table and a Key, so the names must follow the
// enum's order; this checks the count alone.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for negative values, so bytes are taken as unsigned.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Aliases are matched after lowering, so "ESC" and "Enter" work too.
  if (lower == "esc") lower = "escape";
  if (lower == "enter") lower = "return";
  if (lower == "~" || lower == "`") lower = "backquote";
  for (size_t i = 0; i < std::size(kKeyNames); ++i) {
    if (kKeyNames[i] == lower) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view keyName(Key key) {
  auto i = static_cast<size_t>(key);
  // Key::Count, the "no key" value, lands here and gives "?".
  return i < std::size(kKeyNames) ? kKeyNames[i] : "?";
}

void Input::touchDown(int id, glm::vec2 position) {
  if (observer_) observer_({.kind = InputEvent::Kind::TouchDown, .id = id, .position = position});
  queue_.push_back({Event::Kind::TouchDown, id, position, Key::Count});
}
void Input::touchMove(int id, glm::vec2 position) {
  if (observer_) observer_({.kind = InputEvent::Kind::TouchMove, .id = id, .position = position});
  queue_.push_back({Event::Kind::TouchMove, id, position, Key::Count});
}
void Input::touchUp(int id) {
  if (observer_) observer_({.kind = InputEvent::Kind::TouchUp, .id = id});
  queue_.push_back({Event::Kind::TouchUp, id, {}, Key::Count});
}
void Input::keyDown(Key key) {
  if (observer_) observer_({.kind = InputEvent::Kind::KeyDown, .key = key});
  queue_.push_back({Event::Kind::KeyDown, 0, {}, key});
}
void Input::keyUp(Key key) {
  if (observer_) observer_({.kind = InputEvent::Kind::KeyUp, .key = key});
  queue_.push_back({Event::Kind::KeyUp, 0, {}, key});
}
void Input::setAxis(const std::string& name, float value) {
  if (observer_) observer_({.kind = InputEvent::Kind::Axis, .name = name, .value = value});
  // The observer was given the raw value; 1.5 is stored as 1, and clamps the same way when
  // replayed.
  axes_[name] = std::clamp(value, -1.f, 1.f);
}
void Input::setAcceleration(glm::vec3 acceleration) {
  if (observer_) observer_({.kind = InputEvent::Kind::Acceleration, .vector = acceleration});
  acceleration_ = acceleration;
}
void Input::textInput(std::string_view utf8) {
  if (observer_) observer_({.kind = InputEvent::Kind::Text, .name = std::string(utf8)});
  pendingText_ += utf8;
}

// Replay uses the public producers, so an observer that is set hears replayed events as well.
void Input::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::TouchDown: touchDown(e.id, e.position); break;
    case InputEvent::Kind::TouchMove: touchMove(e.id, e.position); break;
    case InputEvent::Kind::TouchUp: touchUp(e.id); break;
    case InputEvent::Kind::KeyDown: keyDown(e.key); break;
    case InputEvent::Kind::KeyUp: keyUp(e.key); break;
    case InputEvent::Kind::Axis: setAxis(e.name, e.value); break;
    case InputEvent::Kind::Acceleration: setAcceleration(e.vector); break;
    case InputEvent::Kind::Text: textInput(e.name); break;
  }
}

float Input::axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

const Touch* Input::touchById(int id) const {
  for (const auto& t : touches_) {
    // The pointer leads into touches_, which beginFrame rebuilds, so it must not be kept past the
    // frame.
    if (t.id == id) return &t;
  }
  return nullptr;
}

void Input::beginFrame() {
  // A lifted finger is reported once as Ended, then forgotten; a tap that began and ended
  // within one frame still shows Began first, so no reader misses it.
  std::erase_if(live_, [](const LiveTouch& t) { return t.endReported; });
  // Positions are saved before the queue is replayed, so each delta covers just this frame's
  // moves.
  for (auto& t : live_) {
    t.began = false;
    t.lastFramePosition = t.position;
  }
  pressed_.fill(false);
  released_.fill(false);

  auto find = [this](int id) -> LiveTouch* {
    for (auto& t : live_) {
      // A lifted touch no longer matches, so an id that goes down again in the same frame starts a
      // new touch instead of reviving the old one.
      if (t.id == id && !t.ended) return &t;
    }
    return nullptr;
  };
  for (const auto& e : queue_) {
    switch (e.kind) {
      case Event::Kind::TouchDown:
        if (auto* t = find(e.id)) {
          t->position = e.position;  // a repeated down is a move, not a second finger
        } else {
          live_.push_back({e.id, e.position, e.position, true, false, false});
        }
        break;
      case Event::Kind::TouchMove:
        if (auto* t = find(e.id)) t->position = e.position;
        break;
      case Event::Kind::TouchUp:
        if (auto* t = find(e.id)) t->ended = true;
        break;
      case Event::Kind::KeyDown:
        // Repeated downs of a held key do not count as new presses. A key struck and let go within
        // one frame is marked both pressed and released, though it ends up not held.
        if (!held_[index(e.key)]) pressed_[index(e.key)] = true;
        held_[index(e.key)] = true;
        break;
      case Event::Kind::KeyUp:
        if (held_[index(e.key)]) released_[index(e.key)] = true;
        held_[index(e.key)] = false;
        break;
    }
  }
  queue_.clear();
  text_ = std::move(pendingText_);
  // A moved-from string has no promised content, so it is emptied explicitly.
  pendingText_.clear();

  touches_.clear();
  for (auto& t : live_) {
    Touch out;
    out.id = t.id;
    out.position = t.position;
    // A new touch has no earlier frame to measure from, so its delta is 0 even if it moved since
    // it went down.
    out.deltaPosition = t.began ? glm::vec2(0.f) : t.position - t.lastFramePosition;
    // Began wins over Ended: a tap within one frame shows Began now, Ended next frame, and is
    // dropped the frame after. A finger that moves and lifts together reports Ended with its delta
    // still filled in.
    if (t.began) {
      out.phase = TouchPhase::Began;
    } else if (t.ended) {
      out.phase = TouchPhase::Ended;
      t.endReported = true;
    } else if (out.deltaPosition != glm::vec2(0.f)) {
      out.phase = TouchPhase::Moved;
    } else {
      out.phase = TouchPhase::Stationary;
    }
    touches_.push_back(out);
  }
}

void Input::setFlag(std::string_view name, bool on) {
  const auto it = std::find(flags_.begin(), flags_.end(), name);
  // Setting a flag twice stores it once, so a single clear removes it.
  if (on && it == flags_.end()) flags_.emplace_back(name);
  if (!on && it != flags_.end()) flags_.erase(it);
}

bool Input::flag(std::string_view name) const { return std::find(flags_.begin(), flags_.end(), name) != flags_.end(); }

}  // namespace gx
