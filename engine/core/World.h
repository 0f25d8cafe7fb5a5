#pragma once

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PromisedManagers.h"

namespace gx {

class Runtime;

// Every object of the run: the live scene, objects kept across scene changes, templates,
// and a scene being built in the background. It walks the per-frame hook lists for the
// main loop and carries out removals at the end of the frame.
class World {
 public:
  explicit World(Runtime& runtime);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Runtime& runtime() const { return runtime_; }

  // A new object; under `parent` it joins the parent's tree, else it is a root of the live
  // scene (or of the scene being built, while a builder runs).
  Object& create(std::string name, Object* parent = nullptr);
  // A root that is never live: the source of copies (grenades, cash, cars, people). Made by
  // a scene builder, it belongs to the scene being built.
  Object& createTemplate(std::string name);
  // Copies a whole tree (template or live object), components and all; the copy goes live
  // and its create hooks run. Made by a scene builder, it waits for its scene instead.
  Object& instantiate(const Object& source, Object* parent = nullptr);
  Object& instantiate(const Object& source, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);

  // Removal happens at the end of the frame, or after `delay` seconds of game time.
  void destroy(Object& object, float delay = 0.f);
  void destroy(Component& component, float delay = 0.f);
  // Keeps the object's root across scene changes.
  void keepAcrossScenes(Object& object);

  // Active live objects only, as game code expects.
  Object* find(std::string_view name) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  // Any live object with that name, active or not (host messages, console).
  Object* findAny(std::string_view name) const;
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  template <class T>
  T* findComponent() const {
    for (const auto& r : roots_) {
      if (T* t = r->getInChildren<T>()) return t;
    }
    return nullptr;
  }

  // Scene building: objects made between begin and commit stay out of the running scene.
  void beginBuild();
  bool building() const { return building_; }
  // Removes every live root and template not kept across scenes, then brings the built
  // objects to life.
  void commitBuild();

  // Main loop stages.
  void runPendingStarts();
  void runPhysicsStep();
  void runFrame();
  void runAfterFrame();
  void flushRemovals();
  // Visits live, active, enabled, started components that define the given hook.
  template <class Fn>
  void forEachWithHook(uint32_t hook, Fn&& fn) {
    // By index: a visit may add components, which wait for the next pass.
    auto& list = hookList(hook);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (!c->removed_ && c->started_ && c->isActiveAndEnabled()) fn(*c);
    }
  }

  size_t liveObjectCount() const { return liveObjects_; }

  // The managers the live scene (or the scene being built) says it has.
  PromisedManagers& promised() { return promised_; }
  const PromisedManagers& promised() const { return promised_; }

 private:
  friend class Object;
  friend class Component;

  std::vector<Component*>& hookList(uint32_t hook);
  void registerComponent(Component& c);
  void bringToLife(Object& root);
  void wake(Object& o);
  void awaken(Component& c);
  void teardown(Object& o);
  void teardown(Component& c);
  void unregister(Component& c);
  void deleteObject(Object& o);
  void queueStart(Component& c);
  void indexTag(Object& o, bool add);
  void compactLists();
  Object& copyTree(const Object& source, Object* parent, CloneMap& map, bool staged);
  bool inBuild(Object& o);
  Object& copyToLife(const Object& source, Object* parent, const std::pair<glm::vec3, glm::quat>* pose);
  void runHook(std::vector<Component*>& list, void (Component::*hook)());

  Runtime& runtime_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> templates_;
  std::vector<std::unique_ptr<Object>> staged_;
  std::vector<std::unique_ptr<Object>> stagedTemplates_;
  bool building_ = false;
  std::vector<Component*> frameList_;
  std::vector<Component*> stepList_;
  std::vector<Component*> afterList_;
  std::vector<Component*> triggerList_;
  std::vector<Component*> visibilityList_;
  std::vector<Component*> collisionList_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Object>> pendingObjectRemovals_;
  std::vector<Ref<Component>> pendingComponentRemovals_;
  std::unordered_map<std::string, std::vector<Object*>> tags_;
  bool listsDirty_ = false;
  size_t liveObjects_ = 0;
  PromisedManagers promised_;
};

}  // namespace gx
