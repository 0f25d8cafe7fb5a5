/*
 * Keeps one node of the scene tree consistent as its tag, active flag, parent and components
 * change. An object is held by a unique_ptr in its parent's children_ or in one of the World's
 * lists, and childView_ mirrors children_ with plain pointers. Changes to the active flag or the
 * parent both end in refreshActive(), which wakes or disables the subtree only if the object's
 * effective state really changed.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace gx {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Children go first so that they never see a half-destroyed parent.
  children_.clear();
  // These plain pointers dangle once the children are gone, so they go before any component's
  // destructor runs.
  childView_.clear();
  components_.clear();
  endLifetime();
}

Runtime& Object::runtime() const { return world_.runtime(); }

void Object::setTag(std::string tag) {
  if (tag == tag_) return;
  // The index is told to drop the object while the old tag still stands, and to add it once the
  // new one is set.
  if (live_) world_.indexTag(*this, false);
  tag_ = std::move(tag);
  if (live_) world_.indexTag(*this, true);
}

void Object::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error(fmt::format("object \"{}\": layer {} is outside 0..31; kept {}", name_, layer, layer_));
    return;
  }
  layer_ = layer;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void Object::setActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the flag changes. Under an inactive parent, switching a child on gives
  // false before and after, so no hook runs.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  refreshActive(was);
}

void Object::refreshActive(bool wasActive) {
  if (!live_ || removing_) return;
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    world_.wake(*this);
  } else {
    // Depth first, children before their parents.
    std::vector<Object*> order;
    // The whole list is gathered before any hook runs, so a hook that re-hangs objects cannot
    // disturb the walk. A child switched off by itself is skipped with its subtree, which was
    // inactive already.
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      order.push_back(o);
      for (Object* c : o->childView_) {
        if (c->activeSelf_) stack.push_back(c);
      }
    }
    for (Object* o : order) {
      for (auto& c : o->components_) {
        if (c->removed_) continue;
        c->stopAllSequences();
        if (c->enableCalled_) {
          // Cleared before the hook, so a nested deactivation from inside onDisable does not call
          // it twice.
          c->enableCalled_ = false;
          c->onDisable();
        }
      }
    }
  }
}

Object& Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void Object::setParent(Object* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Starts at newParent itself, so hanging an object under itself is refused too.
  for (Object* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::error(fmt::format("object \"{}\" cannot be hung under its own child", name_));
      return;
    }
  }
  if (newParent && newParent->live_ != live_) {
    Log::error(fmt::format("object \"{}\" and \"{}\" are not in the same scene; not re-hung", name_,
                           newParent->name_));
    return;
  }
  // World placement and active state depend on the old parent, so they are read before it is
  // unlinked.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();
  bool wasActive = activeInHierarchy();

  // Holds ownership between the two lists; the object would be destroyed if its pointer were
  // erased without being moved out first.
  std::unique_ptr<Object> self;
  auto& from = parent_ ? parent_->children_ : world_.roots_;
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->get() == this) {
      self = std::move(*it);
      from.erase(it);
      break;
    }
  }
  if (!self) {
    // Templates and built roots live in other lists.
    for (auto* list : {&world_.templates_, &world_.staged_, &world_.stagedTemplates_}) {
      for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
          self = std::move(*it);
          list->erase(it);
          break;
        }
      }
      if (self) break;
    }
  }
  if (parent_) std::erase(parent_->childView_, this);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    newParent->childView_.push_back(this);
  } else if (live_) {
    world_.roots_.push_back(std::move(self));
  } else if (world_.building_) {
    world_.staged_.push_back(std::move(self));
  } else {
    world_.templates_.push_back(std::move(self));
  }
  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.f);
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. The floor avoids dividing by
    // a zero parent scale.
    transform_.setLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
  } else {
    transform_.markDirty();
  }
  // Last, so that hooks see the new parent and the final placement.
  refreshActive(wasActive);
}

// Takes the first child that matches each part and never backtracks: with two children named "A",
// "A/B" looks only in the first. An empty path returns this object.
Object* Object::findChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (Object* c : at->childView_) {
      if (c->name_ == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

void Object::attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& c = *component;
  c.object_ = this;
  c.type_ = &type;
  components_.push_back(std::move(component));
  // Outside the live scene the component is only stored. In it, one on an inactive object is
  // registered but not awakened here.
  if (live_) {
    world_.registerComponent(c);
    if (activeInHierarchy()) world_.awaken(c);
  }
}

}  // namespace gx
