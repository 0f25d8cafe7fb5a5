#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/HudControlMap.h"
#include "game/hud/TouchLayout.h"

namespace gx {
class Object;
class Slider;
class Text;
}  // namespace gx

// The touch layout screen behind 更多设置 → 触控布局: the HUD as it shows on this screen, the
// on-foot or the driving controls at a time, each control dragged to its place and sized with
// the slider. A drop over another control, over the counters or the minimap, or off the screen
// is pushed back to where the control was; a size that would do so is refused too. 保存
// stores the layout for this screen's shape, 恢复默认 puts every control back, 返回 (or the
// back key) leaves without storing.
class TouchLayoutEditor : public gx::Component {
 public:
  // The screen, filled by the menu's builder: its root (hidden until shown), the place the
  // HUD's likeness is drawn in, the set switch's caption, the size slider and its row (shown
  // while a control is picked) and the line that says a place was refused.
  gx::Ref<gx::Object> screen;
  gx::Ref<gx::Object> preview;
  gx::Ref<gx::Text> setLabel;
  gx::Ref<gx::Slider> sizeSlider;
  gx::Ref<gx::Object> sizeRow;
  gx::Ref<gx::Text> notice;

  TouchLayoutEditor();
  ~TouchLayoutEditor() override;
  TouchLayoutEditor(const TouchLayoutEditor& other);

  void onFrame() override;

  void Show();
  void Close();
  void Save();
  void Reset();
  void ToggleSet();
  void SetSize();
  bool shown() const;

  // A finger on a control's likeness: picked, moved by `offset` screen pixels from where it
  // went down, let go.
  void pick(const std::string& control);
  void drag(const std::string& control, glm::vec2 offset);
  void drop(const std::string& control);

  const TouchLayout& layout() const { return layout_; }
  const std::string& picked() const { return picked_; }
  HudControlMap::Set set() const { return set_; }

 private:
  struct Likeness {
    gx::Ref<gx::Object> object;
    gx::Ref<gx::Object> mark;
  };
  void buildPreview();
  void showSet();
  void place(const HudControlMap::Control& c, const TouchLayout::Placement& p);
  glm::vec2 canvas() const;
  float pixelsPerUnit() const;
  void refuse();
  void markPicked(bool fits);

  std::unique_ptr<HudControlMap> map_;
  gx::Ref<gx::Object> onFoot_, driving_;
  std::map<std::string, Likeness> likenesses_;
  TouchLayout layout_;
  HudControlMap::Set set_ = HudControlMap::Set::OnFoot;
  std::string picked_;
  TouchLayout::Placement before_;
};
