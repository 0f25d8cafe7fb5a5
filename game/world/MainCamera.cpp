/*
 * Looks for the tag first and falls back on the head of the ordered cameras, giving null when
 * there is neither.
 */
#include "game/world/MainCamera.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

gx::Object* MainCamera::object(gx::World& world) {
  if (gx::Object* tagged = world.findWithTag("MainCamera")) return tagged;
  auto cameras = gx::Camera::ordered();
  return cameras.empty() ? nullptr : &cameras.front()->object();
}
