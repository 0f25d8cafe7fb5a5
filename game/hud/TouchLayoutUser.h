#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class HudControlMap;

// On the HUD: puts the touch controls where the player arranged them for this screen's shape
// (更多设置 → 触控布局), and again whenever the screen changes shape. A stored layout that does
// not read, or would put a control off the screen or over another, is refused with one log
// line and the standard layout is used.
class TouchLayoutUser : public gx::Component {
 public:
  TouchLayoutUser();
  ~TouchLayoutUser() override;
  TouchLayoutUser(const TouchLayoutUser& other);

  void onStart() override;
  void onFrame() override;

  // Reads the stored layout again (after the editor saved one) and puts the controls there.
  void use();

 private:
  std::shared_ptr<HudControlMap> map_;
  glm::ivec2 screen_{0};
};
