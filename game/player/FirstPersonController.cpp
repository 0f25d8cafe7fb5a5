#include "game/player/FirstPersonController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/JumpButton.h"

void FirstPersonController::onFrame() {
  auto* motor = object().get<gx::CharacterMotor>();
  if (!motor) return;
  const gx::Input& in = runtime().input();
  glm::vec2 axes{in.axis("Horizontal"), in.axis("Vertical")};
  if (glm::length(axes) > 1.f) axes = glm::normalize(axes);
  motor->walk(axes);
  if (in.axis("Jump") > 0.5f) motor->jump();
  if (in.keyPressedThisFrame(gx::Key::Space)) {
    motor->jump();
    // The key is the jump button on a desktop: the body leaps with it as with a press.
    if (auto* button = object().world().findComponent<gx::JumpButton>()) button->raiseFlag();
  }
}
