#pragma once

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace gx {

class Collider;
struct Collision;
class Object;
class Transform;
class Runtime;
class CloneMap;

// Base of every piece of behaviour that sits on an object. Hooks are called in the order the
// main loop documents; the per-frame ones only for classes that define them.
class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& object() const { return *object_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Whether its start hook has run: it has been live in the scene at least once.
  bool started() const { return started_; }

  // Timed calls of this component's own operations, on game time. The name is checked now:
  // an unknown name is a logged error and schedules nothing.
  bool invoke(std::string_view operation, float delay);
  bool invokeRepeating(std::string_view operation, float firstDelay, float period);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;

  // Starts a timed sequence owned by this component; it runs at once up to its first wait
  // and ends when the component is disabled or removed.
  void startSequence(Sequence sequence);
  void stopAllSequences();

  // Hooks.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onAfterFrame() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  // After a copy of a whole tree: point references at the copies of objects in that tree.
  virtual void onCloned(const CloneMap&) {}

 private:
  friend class Object;
  friend class World;

  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;
  bool removed_ = false;
};

template <class T>
const ComponentType& componentType() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = demangledTypeName(typeid(T).name());
    if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>) t.hooks |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>)
      t.hooks |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onAfterFrame), decltype(&Component::onAfterFrame)>)
      t.hooks |= kHookAfterFrame;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), decltype(&Component::onTriggerEnter)> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), decltype(&Component::onTriggerExit)>)
      t.hooks |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), decltype(&Component::onCollisionEnter)>)
      t.hooks |= kHookCollision;
    if constexpr (!std::is_same_v<decltype(&T::onBecameVisible), decltype(&Component::onBecameVisible)> ||
                  !std::is_same_v<decltype(&T::onBecameInvisible), decltype(&Component::onBecameInvisible)>)
      t.hooks |= kHookVisibility;
    if constexpr (requires(Operations<T>& ops) { T::defineOperations(ops); }) {
      Operations<T> ops;
      T::defineOperations(ops);
      t.operations = ops;
    } else {
      // An inherited table would be silently lost; a derived class restates its own.
      static_assert(!requires { &T::defineOperations; },
                    "a class derived from one with operations declares defineOperations(Operations<Derived>&)");
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      t.clone = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    return t;
  }();
  return type;
}

}  // namespace gx
