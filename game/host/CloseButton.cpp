#include "game/host/CloseButton.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

void CloseButton::onStart() {
  gx::Button* button = object().get<gx::Button>();
  if (!button) {
    gx::Log::warn(fmt::format("close button \"{}\" has no button to listen to", object().name()));
    return;
  }
  button->onClick.push_back([ref = gx::Ref<CloseButton>(*this)] {
    if (ref) ref->Close();
  });
}

void CloseButton::Close() {
  if (gx::Object* panel = object().parent()) {
    panel->setActive(false);
    return;
  }
  // Nothing above it to close: it goes itself rather than hiding the whole scene's root.
  gx::Log::warn(fmt::format("close button \"{}\" is not inside a panel; hiding the button", object().name()));
  object().setActive(false);
}
