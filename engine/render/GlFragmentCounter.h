#pragma once

#include <array>
#include <cstdint>

namespace gx {

// Counts the fragments that pass the depth test between begin() and end(), one frame late
// so reading the count never waits on the rasteriser: the renderer keeps at most two frames
// in flight, so the frame before last has always finished by the next begin(). GLES 3
// counts no fragments (it only answers whether any passed): there the count stays -1.
class GlFragmentCounter {
 public:
  explicit GlFragmentCounter(bool es) : available_(!es) {}
  ~GlFragmentCounter();
  // Starts this frame's count; call once a frame, paired with end().
  void begin();
  void end();
  // Fragments of the frame before last; -1 until one has been counted.
  int64_t last() const { return last_; }

 private:
  bool available_;
  std::array<unsigned, 2> queries_{};
  std::array<bool, 2> issued_{};
  int next_ = 0;
  int64_t last_ = -1;
};

}  // namespace gx
