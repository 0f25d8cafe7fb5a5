/*
 * Keeps the enabled cameras in one shared list and supplies the maths to draw through each.
 * Enabling stamps a camera with a rising number and lists it; ordered() sorts a copy by depth,
 * then by that stamp.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace gx {

// `slot_` and `enabledOrder_` are left at their defaults: a copy with the original's slot would
// remove the original's list entry.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      nearClip(other.nearClip),
      farClip(other.farClip),
      depth(other.depth),
      viewport(other.viewport),
      clear(other.clear),
      clearColour(other.clearColour),
      layerCullDistances(other.layerCullDistances),
      layerCullSpherical(other.layerCullSpherical) {}

// Does nothing if onDisable() already ran, as the slot is then -1.
Camera::~Camera() { list().remove(slot_); }

ActiveList<Camera>& Camera::list() {
  static ActiveList<Camera> cameras;
  return cameras;
}

void Camera::onEnable() {
  static unsigned long counter = 0;
  enabledOrder_ = ++counter;
  list().add(this, slot_);
}

void Camera::onDisable() { list().remove(slot_); }

std::vector<Camera*> Camera::ordered() {
  // Sort a copy: moving entries in the list itself would break the match with each camera's
  // `slot_`.
  std::vector<Camera*> out = list().items();
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->enabledOrder_ < b->enabledOrder_;
  });
  return out;
}

float Camera::cullDistance(int layer) const {
  // Unknown layers count as 0, the far clip. With a far clip of 1000, 200 stays 200 and 5000
  // becomes 1000.
  float d = layer >= 0 && layer < kLayers ? layerCullDistances[static_cast<size_t>(layer)] : 0.f;
  return d > 0.f ? std::min(d, farClip) : farClip;
}

glm::mat4 Camera::view(const glm::mat4& pose) {
  glm::mat4 rigid = pose;
  // Unit axes take the scale out, so a scaled object does not scale its camera's view.
  for (int i = 0; i < 3; ++i) rigid[i] = glm::vec4(glm::normalize(glm::vec3(pose[i])), 0.f);
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(rigid);
}

glm::mat4 Camera::projection(float aspect) const {
  // A zoom slider or a scene value out of range must not make a degenerate view.
  const float fov = std::clamp(fieldOfView, 1.f, 179.f);
  const float nearest = std::max(nearClip, 0.01f);
  // Far stays at least twice near: near 0.3 with far 0.1 gives 0.6.
  return glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), nearest, std::max(farClip, nearest * 2.f));
}

}  // namespace gx
