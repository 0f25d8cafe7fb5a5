#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace gx {

class Object;
class Text;

// A one-line text the player types. Tapping the field starts editing; while it is the
// selected element the keyboard's characters go into it; Return, or selecting anything
// else, ends the edit.
class InputField : public Selectable {
 public:
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;
  // Characters, not bytes; 0 for no limit.
  int characterLimit = 0;
  // Shows the text; the placeholder is shown instead while the text is empty.
  Ref<Text> textComponent;
  Ref<Object> placeholder;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool editing() const { return editing_; }

  // Fed by the interface system while the field is selected.
  void beginEdit();
  void type(std::string_view utf8);
  void eraseLast();
  void endEdit();

  void onStart() override;
  void onDisable() override;

 private:
  void show();
  std::string text_;
  bool editing_ = false;
};

}  // namespace gx
