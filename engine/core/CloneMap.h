#pragma once

#include <unordered_map>

namespace gx {

class Object;
class Component;

// Source-to-copy pairs of one tree copy, so that copied components can point at the copies
// of the objects and components they referred to inside the tree.
class CloneMap {
 public:
  void add(const Object* source, Object* copy) { objects_[source] = copy; }
  void add(const Component* source, Component* copy) { components_[source] = copy; }

  // The copy of `source`, or `source` itself when it lies outside the copied tree.
  Object* map(Object* source) const {
    auto it = objects_.find(source);
    return it == objects_.end() ? source : it->second;
  }
  template <class T>
  T* map(T* source) const {
    auto it = components_.find(source);
    return it == components_.end() ? source : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace gx
