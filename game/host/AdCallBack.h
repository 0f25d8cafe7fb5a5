#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

// A reward callback that may hold several targets; running it runs each in the order they
// were combined. A target is a method bound to an object, so the same binding made twice
// compares equal and can be taken out again.
class AdCallBack {
 public:
  AdCallBack() = default;

  template <class T>
  static AdCallBack bind(T& target, void (T::*method)()) {
    Target t;
    t.object = &target;
    t.method.resize(sizeof(method));
    std::memcpy(t.method.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<gx::Lifetime, T>) {
      t.alive = static_cast<const gx::Lifetime&>(target).token();
      t.tracked = true;
    }
    T* self = &target;
    t.run = [self, method] { (self->*method)(); };
    AdCallBack cb;
    cb.targets_.push_back(std::move(t));
    return cb;
  }

  // Appends other's targets after this one's.
  AdCallBack& operator+=(const AdCallBack& other);
  AdCallBack operator+(const AdCallBack& other) const;
  // Takes out the last occurrence of other's targets, as one run, if it is there.
  AdCallBack& operator-=(const AdCallBack& other);
  AdCallBack operator-(const AdCallBack& other) const;
  bool operator==(const AdCallBack& other) const;

  bool empty() const { return targets_.empty(); }
  size_t size() const { return targets_.size(); }
  // Targets whose object has been removed are passed over.
  void operator()() const;

 private:
  struct Target {
    const void* object = nullptr;
    std::string method;
    std::weak_ptr<char> alive;
    bool tracked = false;
    std::function<void()> run;
    bool same(const Target& o) const { return object == o.object && method == o.method; }
  };
  std::vector<Target> targets_;
};
