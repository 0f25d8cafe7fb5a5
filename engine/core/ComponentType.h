#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gx {

class Component;

// The per-frame hooks a component class defines; only classes that define a hook are put on
// the list the main loop walks for it, so idle components cost nothing per frame.
enum HookBits : uint32_t {
  kHookFrame = 1u << 0,
  kHookPhysicsStep = 1u << 1,
  kHookAfterFrame = 1u << 2,
  kHookTrigger = 1u << 3,
  kHookCollision = 1u << 4,
  kHookVisibility = 1u << 5,
};

// An operation a component offers by name: to timed calls, host messages and console
// commands. It takes nothing, or one text (host messages carry one).
struct Operation {
  std::function<void(Component&)> call;
  std::function<void(Component&, const std::string&)> callWithText;
};

class OperationTable {
 public:
  const Operation* find(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, op] : ops_) out.push_back(name);
    return out;
  }

 protected:
  std::map<std::string, Operation, std::less<>> ops_;
};

// Filled by a component class's static `defineOperations(Operations<T>&)`, once per class.
template <class T>
class Operations : public OperationTable {
 public:
  void add(const std::string& name, void (T::*fn)()) {
    ops_[name].call = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
  }
  void add(const std::string& name, void (T::*fn)(const std::string&)) {
    ops_[name].callWithText = [fn](Component& c, const std::string& text) { (static_cast<T&>(c).*fn)(text); };
  }
  void add(const std::string& name, void (T::*fn)(std::string)) {
    ops_[name].callWithText = [fn](Component& c, const std::string& text) { (static_cast<T&>(c).*fn)(text); };
  }
};

// A number for each class that objects are asked for by (`get<T>`), handed out on first use.
size_t nextKindIndex();
template <class T>
size_t kindIndex() {
  static const size_t index = nextKindIndex();
  return index;
}

struct ComponentType {
  std::string name;
  uint32_t hooks = 0;
  OperationTable operations;
  // Null for classes that cannot be copied; copying an object that holds one fails loudly.
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;

  // Whether `c`, of this class, is a T: worked out once per class and T. Objects are asked
  // for their parts thousands of times a frame, and a dynamic_cast that fails walks the
  // whole class tree comparing names.
  template <class T>
  bool is(const Component& c) const {
    const size_t i = kindIndex<T>();
    if (i >= kinds_.size()) kinds_.resize(i + 1, kUnknown);
    if (kinds_[i] == kUnknown) kinds_[i] = dynamic_cast<const T*>(&c) ? kYes : kNo;
    return kinds_[i] == kYes;
  }

 private:
  static constexpr int8_t kUnknown = -1, kNo = 0, kYes = 1;
  mutable std::vector<int8_t> kinds_;
};

std::string demangledTypeName(const char* mangled);

template <class T>
const ComponentType& componentType();

}  // namespace gx
