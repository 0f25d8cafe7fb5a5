/*
 * Drives coroutines from their first run to their destruction. A started sequence runs at once up
 * to its first wait, and the two resume passes then pick out those whose wait has come due. Both
 * go through step(), which resumes one sequence, destroys it if it finished or was cancelled, and
 * otherwise notes when it suspended. Ended entries keep their place with an empty handle until the
 * pass is over, so indices stay good while sequences start or stop others.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gx {

// Rethrown only to reach the message. Returning normally takes the coroutine to its final suspend
// point, where done() holds and step() destroys it.
void Sequence::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::error(fmt::format("a timed sequence failed and was ended: {}", e.what()));
  } catch (...) {
    Log::error("a timed sequence failed and was ended");
  }
}

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

void SequenceRunner::start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  // Ownership of the handle now lies with this entry, which must be in place before step() looks
  // it up by index.
  entries_.push_back({&owner, h, time_.frameCount(), 0.0, false});
  step(entries_.size() - 1);
}

void SequenceRunner::step(size_t index) {
  Sequence::Handle h = entries_[index].handle;
  resuming_.push_back(h);
  h.resume();
  resuming_.pop_back();
  // The vector may have grown while the sequence ran (it may have started others).
  Entry& e = entries_[index];
  if (h.done() || e.cancelled) {
    h.destroy();
    e.handle = {};
    needsCompact_ = true;
    return;
  }
  // Keeps resumeDue() from resuming it again in the same frame, so even a wait of zero seconds
  // lasts until the next one.
  e.suspendedFrame = time_.frameCount();
  const SequenceWait& w = h.promise().wait;
  if (w.kind == SequenceWait::Kind::Seconds) e.deadline = time_.time() + static_cast<double>(w.seconds);
}

void SequenceRunner::stopAll(const Component& owner) {
  for (auto& e : entries_) {
    if (e.owner != &owner || !e.handle || e.cancelled) continue;
    e.cancelled = true;
    // A sequence that stops its own owner is still on the stack; it is ended when it next
    // suspends instead of being torn down under its own feet.
    if (std::find(resuming_.begin(), resuming_.end(), e.handle) == resuming_.end()) {
      e.handle.destroy();
      e.handle = {};
      needsCompact_ = true;
    }
  }
}

void SequenceRunner::resumeDue() {
  const uint64_t frame = time_.frameCount();
  // Sequences started during the pass land beyond this count; they have already had their first
  // run.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.cancelled || e.suspendedFrame == frame) continue;
    // Refers into the coroutine's own frame, so it must not be used after step(), which may
    // destroy that frame.
    const SequenceWait& w = e.handle.promise().wait;
    bool due = false;
    switch (w.kind) {
      case SequenceWait::Kind::NextFrame: due = true; break;
      case SequenceWait::Kind::Seconds: due = time_.time() >= e.deadline; break;
      case SequenceWait::Kind::Until: due = w.ready(); break;
      case SequenceWait::Kind::EndOfFrame: break;
    }
    if (due) step(i);
  }
  compact();
}

void SequenceRunner::resumeEndOfFrame() {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    // The suspend frame is not checked here, since a wait begun earlier in this frame is due at
    // its end. One that waits for the end of frame again is not visited twice, as the loop passes
    // each index once.
    if (!e.handle || e.cancelled) continue;
    if (e.handle.promise().wait.kind == SequenceWait::Kind::EndOfFrame) step(i);
  }
  compact();
}

void SequenceRunner::compact() {
  if (!needsCompact_) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  needsCompact_ = false;
}

size_t SequenceRunner::running() const {
  size_t n = 0;
  for (const auto& e : entries_) n += (e.handle && !e.cancelled) ? 1 : 0;
  return n;
}

}  // namespace gx
