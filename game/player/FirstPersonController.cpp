#include "game/player/FirstPersonController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterMotor.h"

void FirstPersonController::onFrame() {
  auto* motor = object().get<gx::CharacterMotor>();
  if (!motor) return;
  const gx::Input& in = runtime().input();
  glm::vec2 axes{in.axis("Horizontal"), in.axis("Vertical")};
  if (glm::length(axes) > 1.f) axes = glm::normalize(axes);
  motor->walk(axes);
  if (in.keyPressedThisFrame(gx::Key::Space) || in.axis("Jump") > 0.5f) motor->jump();
}
