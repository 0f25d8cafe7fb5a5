/*
 * Keeps enabled lights in one shared list and answers which of them is the sun: the list's front
 * item, or null when it is empty.
 */
#include "engine/render/Light.h"

#include "engine/core/Object.h"

namespace gx {

// slot_ is not copied, so the copy starts at -1 and not in the original's place.
Light::Light(const Light& other)
    : Component(other), colour(other.colour), intensity(other.intensity), ambient(other.ambient), shadows(other.shadows) {}

Light::~Light() { list().remove(slot_); }

ActiveList<Light>& Light::list() {
  static ActiveList<Light> lights;
  return lights;
}

glm::vec3 Light::towardsSun() const { return -transform().forward(); }

void Light::onEnable() { list().add(this, slot_); }
void Light::onDisable() { list().remove(slot_); }

Light* Light::sun() { return list().items().empty() ? nullptr : list().items().front(); }

}  // namespace gx
