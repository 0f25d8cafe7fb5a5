#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace gx {

// Where a lower layer reaches something above it: the lower one declares a small interface
// and a Slot for it, the component above plugs itself in, and the include points down. Like
// a Ref, the slot turns empty once the component that plugged in is gone.
template <class Interface>
class Slot {
 public:
  // What plugs in is a component (it has a lifetime); anything else leaves the slot empty.
  void plug(Interface& impl) {
    const auto* life = dynamic_cast<const Lifetime*>(&impl);
    ptr_ = life ? &impl : nullptr;
    token_ = life ? life->token() : std::weak_ptr<char>{};
  }
  // Only the one that plugged in takes itself out: a newer one stays.
  void unplug(const Interface* impl) {
    if (get() != impl) return;
    ptr_ = nullptr;
    token_.reset();
  }
  Interface* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  Interface* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Interface* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace gx
