/*
 * Typing and erasing both build a new string and pass it to setText, which applies the limit,
 * redraws and notifies. The editing flag only changes what is shown: a trailing bar, and no
 * placeholder even when the text is empty.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace gx {

void InputField::setText(std::string text) {
  if (characterLimit > 0) text = utf8::truncate(text, static_cast<size_t>(characterLimit));
  // Typing into a full field ends here, so handlers hear only of real changes.
  if (text == text_) return;
  text_ = std::move(text);
  show();
  // A copy, since a handler may change the list while it runs.
  const auto handlers = onValueChanged;
  for (const auto& h : handlers) h(text_);
}

void InputField::beginEdit() {
  if (!isInteractable()) return;
  editing_ = true;
  show();
}

void InputField::type(std::string_view utf8) {
  // Line breaks and other control characters have no place in a one-line field.
  std::string clean;
  for (char32_t c : utf8::decode(utf8)) {
    if (c >= 0x20 && c != 0x7f) utf8::append(clean, c);
  }
  if (!clean.empty()) setText(text_ + clean);
}

void InputField::eraseLast() {
  if (!text_.empty()) setText(utf8::dropLast(text_));
}

void InputField::endEdit() {
  if (!editing_) return;
  // Cleared before the handlers run, so one that calls endEdit again returns at once.
  editing_ = false;
  show();
  const auto handlers = onEndEdit;
  for (const auto& h : handlers) h(text_);
}

void InputField::onStart() { show(); }

void InputField::onDisable() {
  Selectable::onDisable();
  editing_ = false;
}

void InputField::show() {
  if (textComponent) textComponent->text = editing_ ? text_ + "|" : text_;
  if (placeholder) placeholder->setActive(text_.empty() && !editing_);
}

}  // namespace gx
