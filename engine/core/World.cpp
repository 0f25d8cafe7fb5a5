/*
 * Carries each object from creation or copying, through going live, to teardown and deletion.
 * Roots sit in one of four owning lists: running scene, templates, and the staged pair a build
 * fills until commitBuild swaps it in. Going live marks objects, indexes their tags and files
 * components in raw-pointer hook lists; awaken then runs create and enable hooks and queues
 * starts, which runPendingStarts delivers. Destroy calls only queue work for flushRemovals, which
 * runs the farewell hooks before it frees anything. Hook lists must be compacted before a
 * component's memory goes.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

World::World(Runtime& runtime) : runtime_(runtime) {}

World::~World() {
  promised_.leaveScene();
  // Plain teardown at exit: remove hooks run nowhere else, so they are not run here either.
  stagedTemplates_.clear();
  staged_.clear();
  templates_.clear();
  roots_.clear();
}

// A child takes its parent's live state, so one made under a template or a staged object stays out
// of the running scene, while one made under a live object is live at once, even during a build.
Object& World::create(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object& o = *object;
  if (parent) {
    o.parent_ = parent;
    o.live_ = parent->live_;
    // childView_ and children_ hold the same objects, one as plain pointers and one as owners;
    // whatever adds to or removes from one must do so to the other, as deleteObject does.
    parent->childView_.push_back(&o);
    parent->children_.push_back(std::move(object));
  } else if (building_) {
    staged_.push_back(std::move(object));
  } else {
    o.live_ = true;
    roots_.push_back(std::move(object));
  }
  if (o.live_) {
    ++liveObjects_;
    indexTag(o, true);
  }
  return o;
}

Object& World::createTemplate(std::string name) {
  // A builder's templates belong to the scene it builds, not to the one it replaces.
  auto& list = building_ ? stagedTemplates_ : templates_;
  list.push_back(std::make_unique<Object>(*this, std::move(name)));
  return *list.back();
}

// Copies depth first and records each original with its copy in the map, for the onCloned pass in
// copyToLife. Nothing is live, registered or awake yet when it returns.
Object& World::copyTree(const Object& source, Object* parent, CloneMap& map, bool staged) {
  auto object = std::make_unique<Object>(*this, source.name_);
  Object& o = *object;
  o.tag_ = source.tag_;
  o.layer_ = source.layer_;
  o.activeSelf_ = source.activeSelf_;
  o.transform_.setLocalPosition(source.transform_.localPosition());
  o.transform_.setLocalRotation(source.transform_.localRotation());
  o.transform_.setLocalScale(source.transform_.localScale());
  map.add(&source, &o);
  for (const auto& c : source.components_) {
    // A component already torn down may still sit in the list until flushRemovals erases it.
    if (c->removed_) continue;
    if (!c->type_->clone) {
      Log::error(fmt::format("\"{}\": {} cannot be copied; the copy goes without it", source.name_, c->type_->name));
      continue;
    }
    std::unique_ptr<Component> copy = c->type_->clone(*c);
    // Set before anything else uses the copy: registerComponent reads the type's hooks, and awaken
    // asks the owner whether it is active.
    copy->object_ = &o;
    copy->type_ = c->type_;
    map.add(c.get(), copy.get());
    o.components_.push_back(std::move(copy));
  }
  if (parent) {
    o.parent_ = parent;
    parent->childView_.push_back(&o);
    parent->children_.push_back(std::move(object));
  } else {
    (staged ? staged_ : roots_).push_back(std::move(object));
  }
  for (Object* child : source.childView_) copyTree(*child, &o, map, staged);
  return o;
}

Object& World::instantiate(const Object& source, Object* parent) {
  return copyToLife(source, parent, nullptr);
}

Object& World::instantiate(const Object& source, glm::vec3 position, glm::quat rotation, Object* parent) {
  const std::pair<glm::vec3, glm::quat> pose{position, rotation};
  return copyToLife(source, parent, &pose);
}

// Compares the object's root with the staged roots. Roots in stagedTemplates_ do not count.
bool World::inBuild(Object& o) {
  Object* root = &o.root();
  return std::any_of(staged_.begin(), staged_.end(), [root](const auto& s) { return s.get() == root; });
}

Object& World::copyToLife(const Object& source, Object* parent, const std::pair<glm::vec3, glm::quat>* pose) {
  // A builder's copies join the scene being built and wake with it.
  const bool staged = building_ && (!parent || inBuild(*parent));
  if (parent && !parent->live_ && !staged) {
    Log::error(fmt::format("a copy of \"{}\" cannot go under \"{}\", which is not in the running scene", source.name_,
                           parent->name_));
    // With the parent dropped, the copy becomes a root of the running scene and goes live below.
    parent = nullptr;
  }
  CloneMap map;
  Object& copy = copyTree(source, parent, map, staged);
  // Placed before it goes live, so its create hooks already see where it stands.
  if (pose) {
    // The pose is in world space. Under an unrotated, unscaled parent at x = 10, a position of x =
    // 12 is stored as local x = 2.
    copy.transform_.setPosition(pose->first);
    copy.transform_.setRotation(pose->second);
  }
  // Runs only once the whole tree is copied, so the map already holds every pair and a component
  // can look up a copy that comes later in the tree.
  std::vector<Object*> stack{&copy};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) c->onCloned(map);
    for (Object* ch : o->childView_) stack.push_back(ch);
  }
  if (!staged) bringToLife(copy);
  return copy;
}

// Works in two passes so that the whole tree is live and registered before its first create hook
// runs.
void World::bringToLife(Object& root) {
  std::vector<Object*> order;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    // Pushed in reverse so the first child is popped first: with children A and B the order is
    // root, A, all under A, then B.
    for (auto it = o->childView_.rbegin(); it != o->childView_.rend(); ++it) stack.push_back(*it);
  }
  for (Object* o : order) {
    o->live_ = true;
    ++liveObjects_;
    indexTag(*o, true);
    for (auto& c : o->components_) registerComponent(*c);
  }
  for (Object* o : order) {
    if (!o->activeInHierarchy()) continue;
    // Counts by index and reads the size afresh each turn, because a create hook may add a
    // component to this same object and make the vector reallocate.
    for (size_t i = 0; i < o->components_.size(); ++i) awaken(*o->components_[i]);
  }
}

// Leaves out a switched-off child with everything under it. The order is gathered before any hook
// runs, so hooks that change the tree do not disturb the walk.
void World::wake(Object& top) {
  std::vector<Object*> stack{&top};
  std::vector<Object*> order;
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto it = o->childView_.rbegin(); it != o->childView_.rend(); ++it) {
      if ((*it)->activeSelf_) stack.push_back(*it);
    }
  }
  for (Object* o : order) {
    for (size_t i = 0; i < o->components_.size(); ++i) awaken(*o->components_[i]);
  }
}

// Can be called again on the same component: created_ and enableCalled_ are set before their hooks
// run, so a repeated or nested call does not run them twice.
void World::awaken(Component& c) {
  if (c.removed_ || !c.object_->activeInHierarchy()) return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  // The create hook may have switched the object or the component off again.
  if (c.enabled_ && !c.enableCalled_ && !c.removed_ && c.object_->activeInHierarchy()) {
    c.enableCalled_ = true;
    c.onEnable();
    queueStart(c);
  }
}

void World::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(&c);
}

void World::runPendingStarts() {
  // Starts may make objects whose own starts run in this same pass.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    // An onStart may queue more starts, so the loop walks a swapped-out batch and not the vector
    // that grows.
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the checks, so a component skipped here for being inactive can be queued
      // again when it is next enabled; queueStart would otherwise refuse it.
      c->startQueued_ = false;
      if (c->started_ || c->removed_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->onStart();
    }
  }
}

std::vector<Component*>& World::hookList(uint32_t hook) {
  switch (hook) {
    case kHookFrame: return frameList_;
    case kHookPhysicsStep: return stepList_;
    case kHookAfterFrame: return afterList_;
    case kHookTrigger: return triggerList_;
    case kHookCollision: return collisionList_;
    default: return visibilityList_;
  }
}

// Call once per component: a second call would list it twice and run its hooks twice per pass. A
// type with both the frame and physics step bits lands in both lists.
void World::registerComponent(Component& c) {
  uint32_t hooks = c.type_->hooks;
  for (uint32_t bit : {kHookFrame, kHookPhysicsStep, kHookAfterFrame, kHookTrigger, kHookCollision, kHookVisibility}) {
    if (hooks & bit) hookList(bit).push_back(&c);
  }
}

void World::runHook(std::vector<Component*>& list, void (Component::*hook)()) {
  // Components added meanwhile wait for the next frame; removals only mark, so indices hold.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // Read through the list each turn, since a hook that adds components can reallocate it.
    Component* c = list[i];
    if (!c->removed_ && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
  }
}

void World::runPhysicsStep() { runHook(stepList_, &Component::onPhysicsStep); }
void World::runFrame() { runHook(frameList_, &Component::onFrame); }
void World::runAfterFrame() { runHook(afterList_, &Component::onAfterFrame); }

void World::destroy(Object& object, float delay) {
  if (delay > 0.f) {
    // The timer holds a Ref, so it does nothing if the object is gone by then. A delay of 2.5
    // asked at time 10 queues the removal at 12.5, and the next flushRemovals carries it out.
    Ref<Object> ref(object);
    runtime_.scheduler().scheduleInternal(runtime_.time().time() + static_cast<double>(delay), [this, ref] {
      if (Object* o = ref.get()) destroy(*o);
    });
    return;
  }
  if (object.removing_) return;
  // Keeps the object from being queued twice and hides it from the find methods at once. Its
  // children get the flag only in teardown.
  object.removing_ = true;
  pendingObjectRemovals_.emplace_back(&object);
}

void World::destroy(Component& component, float delay) {
  if (delay > 0.f) {
    Ref<Component> ref(component);
    runtime_.scheduler().scheduleInternal(runtime_.time().time() + static_cast<double>(delay), [this, ref] {
      if (Component* c = ref.get()) destroy(*c);
    });
    return;
  }
  // The same component may be queued twice; flushRemovals skips an entry whose component is gone
  // or already removed.
  pendingComponentRemovals_.emplace_back(&component);
}

// The mark goes on the root because commitBuild looks at roots alone when it picks what leaves.
void World::keepAcrossScenes(Object& object) { object.root().persistent_ = true; }

// onDisable runs only if onEnable did, and onDestroy only if onCreate did. Timers are cancelled
// after the hooks, so those set by the hooks go too. The component stays allocated, merely marked,
// until its owner lets go of it.
void World::teardown(Component& c) {
  if (c.removed_) return;
  c.stopAllSequences();
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  if (c.created_) c.onDestroy();
  c.removed_ = true;
  runtime_.scheduler().cancelAll(c);
  listsDirty_ = true;
}

// Children go before their parent. Objects that were never live get the flag but no hooks, having
// no create to answer.
void World::teardown(Object& o) {
  o.removing_ = true;
  for (Object* child : o.childView_) teardown(*child);
  if (o.live_) {
    for (auto& c : o.components_) teardown(*c);
    indexTag(o, false);
  }
}

// Expects teardown to have run already: that is what marks the components for compactLists and
// takes the tree out of the tag index.
void World::deleteObject(Object& o) {
  if (o.live_) {
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
      Object* x = stack.back();
      stack.pop_back();
      --liveObjects_;
      for (Object* ch : x->childView_) stack.push_back(ch);
    }
  }
  // Must come before the erase below, which frees the components the hook lists still point to.
  compactLists();
  auto removeFrom = [&](std::vector<std::unique_ptr<Object>>& list) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == &o) {
        list.erase(it);
        return true;
      }
    }
    return false;
  };
  if (Object* parent = o.parent_) {
    std::erase(parent->childView_, &o);
    removeFrom(parent->children_);
  } else if (!removeFrom(roots_) && !removeFrom(templates_) && !removeFrom(staged_)) {
    removeFrom(stagedTemplates_);
  }
}

void World::flushRemovals() {
  // Farewell hooks may queue further removals, so this repeats until both queues are empty.
  while (!pendingObjectRemovals_.empty() || !pendingComponentRemovals_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(pendingComponentRemovals_);
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->removed_) continue;
      Object& owner = *c->object_;
      if (owner.live_) teardown(*c);
      compactLists();
      std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Ref<Object>> objects;
    objects.swap(pendingObjectRemovals_);
    for (auto& ref : objects) {
      if (Object* o = ref.get()) teardown(*o);
    }
    // A separate pass, so every hook of the batch runs while all its objects still exist. A child
    // queued along with its parent may already have been freed with it, hence the second check.
    for (auto& ref : objects) {
      if (Object* o = ref.get()) deleteObject(*o);
    }
  }
}

// Must not run during a hook pass: runHook counts on indices and length holding still.
void World::compactLists() {
  if (!listsDirty_) return;
  auto gone = [](Component* c) { return c->removed_; };
  for (auto* list : {&frameList_, &stepList_, &afterList_, &triggerList_, &collisionList_, &visibilityList_}) {
    std::erase_if(*list, gone);
  }
  listsDirty_ = false;
}

// Also throws away whatever an uncommitted build left behind.
void World::beginBuild() {
  staged_.clear();
  stagedTemplates_.clear();
  building_ = true;
  promised_.beginBuild();
}

void World::commitBuild() {
  // Cleared first, so a root created by a farewell hook below joins the running scene instead of
  // the staged list.
  building_ = false;
  // Collected up front because deleteObject erases from roots_.
  std::vector<Object*> leaving;
  for (auto& r : roots_) {
    if (!r->persistent_) leaving.push_back(r.get());
  }
  promised_.leaveScene();
  for (Object* o : leaving) teardown(*o);
  for (Object* o : leaving) deleteObject(*o);
  promised_.enterBuiltScene();
  std::erase_if(templates_, [](const std::unique_ptr<Object>& t) { return !t->persistent_; });
  for (auto& t : stagedTemplates_) templates_.push_back(std::move(t));
  stagedTemplates_.clear();
  std::vector<Object*> arriving;
  for (auto& s : staged_) {
    // The pointer stays good when ownership moves to roots_, and walking arriving lets create
    // hooks add roots freely.
    arriving.push_back(s.get());
    roots_.push_back(std::move(s));
  }
  staged_.clear();
  for (Object* o : arriving) {
    // The whole new scene is live before any create hook runs, so a create step can find
    // any object of its scene.
    std::vector<Object*> stack{o};
    while (!stack.empty()) {
      Object* x = stack.back();
      stack.pop_back();
      x->live_ = true;
      ++liveObjects_;
      indexTag(*x, true);
      for (auto& c : x->components_) registerComponent(*c);
      for (Object* ch : x->childView_) stack.push_back(ch);
    }
  }
  for (Object* o : arriving) {
    if (o->activeSelf_) wake(*o);
  }
}

// Looks the list up by the current tag, so a tag must not change while the object is indexed; its
// pointer would stay behind in the old list.
void World::indexTag(Object& o, bool add) {
  auto& list = tags_[o.tag_];
  if (add) {
    list.push_back(&o);
  } else {
    std::erase(list, &o);
  }
}

Object* World::find(std::string_view name) const {
  std::vector<Object*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // Skips the whole subtree, so an active object under an inactive parent is not found.
    if (!o->activeSelf_ || o->removing_) continue;
    if (o->name_ == name) return o;
    for (auto it = o->childView_.rbegin(); it != o->childView_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

Object* World::findAny(std::string_view name) const {
  std::vector<Object*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->removing_) continue;
    if (o->name_ == name) return o;
    for (auto it = o->childView_.rbegin(); it != o->childView_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
  auto it = tags_.find(std::string(tag));
  if (it == tags_.end()) return nullptr;
  for (Object* o : it->second) {
    // The tag list is flat, so the parents' state has to be asked for here, where find gets it
    // from its walk.
    if (!o->removing_ && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = tags_.find(std::string(tag));
  if (it == tags_.end()) return out;
  for (Object* o : it->second) {
    if (!o->removing_ && o->activeInHierarchy()) out.push_back(o);
  }
  return out;
}

}  // namespace gx
