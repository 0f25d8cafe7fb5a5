#pragma once

#include <vector>

namespace gx {

// The enabled members of one component class, kept by the members themselves from their
// enable/disable hooks and destructor; removal swaps with the last, so it costs nothing.
template <class T>
class ActiveList {
 public:
  void add(T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  void remove(int& slot) {
    if (slot < 0) return;
    T* last = items_.back();
    items_[static_cast<size_t>(slot)] = last;
    last->slot_ = slot;
    items_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace gx
