#pragma once

#include <memory>

namespace gx {

// Objects and components can be removed while others still point at them (a pedestrian
// remembers the car that hit it, the director remembers the last thrown prop). A Ref turns
// such a pointer into null once its target is gone instead of leaving it dangling.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<char> token() const { return token_; }

 protected:
  void endLifetime() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }

  void reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? static_cast<const Lifetime*>(target)->token() : std::weak_ptr<char>{};
  }
  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace gx
