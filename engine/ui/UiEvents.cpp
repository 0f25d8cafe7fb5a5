#include "engine/ui/UiEvents.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiLayout.h"

namespace gx {

namespace {

std::vector<PointerHandler*> handlersOn(Object* object) {
  std::vector<PointerHandler*> out;
  if (!object) return out;
  for (const auto& c : object->components()) {
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  }
  return out;
}

template <class Fn>
void send(Object* object, Fn&& fn) {
  // Collected first: a handler may add components or switch objects on and off.
  for (PointerHandler* h : handlersOn(object)) fn(*h);
}

// The objects from the hit element up to its root that react to touches, nearest first.
std::vector<Object*> handlerChain(Object* hit) {
  std::vector<Object*> chain;
  for (Object* o = hit; o; o = o->parent()) {
    if (!handlersOn(o).empty()) chain.push_back(o);
  }
  return chain;
}

bool contains(const std::vector<Object*>& chain, const Object* o) {
  return std::find(chain.begin(), chain.end(), o) != chain.end();
}

}  // namespace

bool UiEvents::pointerOverUi(int touchId) const {
  auto it = pointers_.find(touchId);
  return it != pointers_.end() && it->second.overUi;
}

void UiEvents::hover(Pointer& p, Object* hit, const PointerEvent& e) {
  std::vector<Object*> now = handlerChain(hit);
  std::vector<Ref<Object>> before = std::move(p.hovered);
  p.hovered.clear();
  for (const Ref<Object>& old : before) {
    if (old && !contains(now, old.get())) send(old.get(), [&](PointerHandler& h) { h.onPointerExit(e); });
  }
  for (Object* o : now) {
    bool known = std::any_of(before.begin(), before.end(), [o](const Ref<Object>& r) { return r.get() == o; });
    if (!known) send(o, [&](PointerHandler& h) { h.onPointerEnter(e); });
    p.hovered.emplace_back(o);
  }
}

void UiEvents::release(Pointer& p, Object* hit, const PointerEvent& e) {
  if (Object* press = p.press.get()) {
    send(press, [&](PointerHandler& h) { h.onPointerUp(e); });
    if (contains(handlerChain(hit), press)) send(press, [&](PointerHandler& h) { h.onPointerClick(e); });
  }
  for (const Ref<Object>& o : p.hovered) {
    if (o) send(o.get(), [&](PointerHandler& h) { h.onPointerExit(e); });
  }
}

void UiEvents::letGoOfHidden(const std::vector<Touch>& touches) {
  for (auto& [id, p] : pointers_) {
    Object* press = p.press.get();
    if (!press || (press->activeInHierarchy() && !press->removing())) continue;
    // The control went away under the finger: it is let go now, not when the finger lifts
    // somewhere else later, or a hidden pedal would stay pressed. Its handlers are told
    // even though they are switched off, since the press they hold has ended.
    glm::vec2 at = p.position;
    for (const Touch& t : touches)
      if (t.id == id) at = t.position;
    PointerEvent e{id, at, glm::vec2(0.f), p.pressPosition, nullptr};
    std::vector<PointerHandler*> handlers;
    for (const auto& c : press->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(h);
    p.press.reset();
    for (PointerHandler* h : handlers) h->onPointerUp(e);
  }
}

void UiEvents::process(const std::vector<Touch>& touches, const UiLayout& layout) {
  letGoOfHidden(touches);
  // A finger the input no longer lists was lost without a lift; end it as one.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool listed = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == it->first; });
    if (listed) {
      ++it;
      continue;
    }
    PointerEvent e{it->first, it->second.position, glm::vec2(0.f), it->second.pressPosition, nullptr};
    release(it->second, nullptr, e);
    it = pointers_.erase(it);
  }

  for (const Touch& t : touches) {
    Object* hit = layout.hitTest(t.position);
    PointerEvent e{t.id, t.position, t.deltaPosition, t.position, hit};
    switch (t.phase) {
      case TouchPhase::Began: {
        Pointer& p = pointers_[t.id];
        p = Pointer{};
        p.pressPosition = p.position = t.position;
        p.overUi = hit != nullptr;
        hover(p, hit, e);
        std::vector<Object*> chain = handlerChain(hit);
        p.press.reset(chain.empty() ? nullptr : chain.front());
        selected_ = p.press;
        if (Object* press = p.press.get()) send(press, [&](PointerHandler& h) { h.onPointerDown(e); });
        break;
      }
      case TouchPhase::Moved: {
        auto it = pointers_.find(t.id);
        if (it == pointers_.end()) break;
        Pointer& p = it->second;
        p.position = t.position;
        e.pressPosition = p.pressPosition;
        p.overUi = hit != nullptr || p.press;
        if (Object* press = p.press.get()) send(press, [&](PointerHandler& h) { h.onPointerDrag(e); });
        hover(p, hit, e);
        break;
      }
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        auto it = pointers_.find(t.id);
        if (it == pointers_.end()) break;
        e.pressPosition = it->second.pressPosition;
        release(it->second, hit, e);
        pointers_.erase(it);
        break;
      }
    }
  }
}

}  // namespace gx
