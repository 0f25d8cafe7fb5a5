#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gx {

class World;

// A node of the scene tree: name, tag, layer, active flag, transform and components.
// Objects are made by the World (scene builders, template copies) and owned by their parent.
class Object : public Lifetime {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return world_; }
  Runtime& runtime() const;
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Live objects are in the running scene; templates and objects of a scene still being
  // built are not, and none of their hooks run.
  bool live() const { return live_; }
  bool removing() const { return removing_; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return childView_; }
  Object* child(size_t i) const { return i < childView_.size() ? childView_[i] : nullptr; }
  size_t childCount() const { return childView_.size(); }
  // Re-hangs this object; with `keepWorld` its world position and rotation stay as they are.
  void setParent(Object* parent, bool keepWorld = true);
  // Finds a descendant by a slash-separated path of names ("Canvas/Health"), inactive too.
  Object* findChild(std::string_view path) const;
  Object& root();

  template <class T, class... Args>
  T& add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), componentType<T>());
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_) {
      if (!c->removed_ && c->type().template is<T>(*c)) return as<T>(c.get());
    }
    return nullptr;
  }
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy() && live_) return nullptr;
    if (T* t = get<T>()) return t;
    for (Object* c : childView_) {
      if (!includeInactive && !c->activeSelf()) continue;
      if (T* t = c->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  T* getInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
      if (T* t = o->get<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;

  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_) {
      if (!c->removed_ && c->type().template is<T>(*c)) out.push_back(as<T>(c.get()));
    }
    for (Object* c : childView_) c->collect<T>(out, includeInactive);
  }
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  void attach(std::unique_ptr<Component> component, const ComponentType& type);
  void refreshActive(bool wasActive);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool live_ = false;
  bool persistent_ = false;
  bool removing_ = false;
  Object* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<Object*> childView_;
};

}  // namespace gx
