#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Sequence.h"

namespace gx {

class Component;
class Time;

// Keeps every running sequence and resumes each at the point of the frame its wait asks for.
class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time_(time) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  void start(Component& owner, Sequence sequence);
  void stopAll(const Component& owner);
  // Frame stage after the timed calls: seconds, next-frame and until waits.
  void resumeDue();
  // After drawing: end-of-frame waits.
  void resumeEndOfFrame();

  size_t running() const;

 private:
  struct Entry {
    Component* owner;
    Sequence::Handle handle;
    uint64_t suspendedFrame;
    double deadline;
    bool cancelled;
  };
  void step(size_t index);
  void compact();

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Sequence::Handle> resuming_;  // sequences on the stack right now
  bool needsCompact_ = false;
};

}  // namespace gx
