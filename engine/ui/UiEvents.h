#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvent.h"

namespace gx {

class Object;
class UiLayout;

// Turns this frame's touches into pointer events on the interface: enter and down when a
// finger lands, drags while it moves, up, click and exit when it lifts. It also keeps the
// selected element: the one the last touch went down on.
class UiEvents {
 public:
  void process(const std::vector<Touch>& touches, const UiLayout& layout);

  Object* selected() const { return selected_.get(); }
  void setSelected(Object* object) { selected_.reset(object); }
  // True while the finger is on an interface element, so the game can ignore it.
  bool pointerOverUi(int touchId) const;

 private:
  struct Pointer {
    Ref<Object> press;
    std::vector<Ref<Object>> hovered;
    glm::vec2 pressPosition{0.f};
    glm::vec2 position{0.f};
    bool overUi = false;
  };
  void hover(Pointer& p, Object* hit, const PointerEvent& e);
  void release(Pointer& p, Object* hit, const PointerEvent& e);
  void letGoOfHidden(const std::vector<Touch>& touches);

  std::map<int, Pointer> pointers_;
  Ref<Object> selected_;
};

}  // namespace gx
