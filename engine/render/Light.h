#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"

namespace gx {

// The sun: parallel light along its object's forward, plus the sky's ambient fill. The
// first enabled one lights the scene; without one, a default noon sun does.
class Light : public Component {
 public:
  enum class Shadows { None, Hard };

  glm::vec3 colour{1.f, 0.96f, 0.88f};
  float intensity = 1.f;
  glm::vec3 ambient{0.38f, 0.42f, 0.50f};
  Shadows shadows = Shadows::Hard;

  Light() = default;
  Light(const Light& other);
  ~Light() override;

  // Unit vector from the scene towards the sun.
  glm::vec3 towardsSun() const;

  void onEnable() override;
  void onDisable() override;
  static Light* sun();

 private:
  friend class ActiveList<Light>;
  static ActiveList<Light>& list();
  int slot_ = -1;
};

}  // namespace gx
