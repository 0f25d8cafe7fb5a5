#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

namespace gx {

// What a suspended sequence waits for. Trivially destructible on purpose: g++ 12 can
// destroy temporaries of a co_await expression twice, so nothing owning may ride in one.
struct SequenceWait {
  enum class Kind { NextFrame, Seconds, EndOfFrame, Until };
  Kind kind = Kind::NextFrame;
  float seconds = 0.f;
  bool (*test)(const void*) = nullptr;
  const void* condition = nullptr;
  bool ready() const { return !test || test(condition); }
};
static_assert(std::is_trivially_destructible_v<SequenceWait>);

// A timed sequence: a coroutine owned by a component, resumed by the main loop.
//   gx::Sequence Pulse() { for (;;) { ...; co_await gx::waitSeconds(0.15f); } }
class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct SequenceAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

// Wait this many seconds of game time (held while the time scale is 0). Zero or less
// still waits for the next frame.
inline SequenceAwaiter waitSeconds(float seconds) { return {SequenceWait{SequenceWait::Kind::Seconds, seconds}}; }
inline SequenceAwaiter nextFrame() { return {SequenceWait{SequenceWait::Kind::NextFrame}}; }
// Resume after this frame has been drawn.
inline SequenceAwaiter waitEndOfFrame() { return {SequenceWait{SequenceWait::Kind::EndOfFrame}}; }
// Checked once per frame, from the next frame on. The condition is a named callable that
// lives in the sequence (a local), for the reason given at SequenceWait:
//   auto loaded = [load] { return load->done(); };
//   co_await gx::waitUntil(loaded);
template <class F>
SequenceAwaiter waitUntil(const F& condition) {
  SequenceWait w{SequenceWait::Kind::Until};
  w.test = [](const void* f) { return static_cast<bool>((*static_cast<const F*>(f))()); };
  w.condition = &condition;
  return {w};
}
template <class F>
SequenceAwaiter waitUntil(const F&& condition) = delete;

}  // namespace gx
