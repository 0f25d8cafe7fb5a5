#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"

namespace gx {

// A view into the scene. Several can be on at once (first person, chase, selfie…); they draw
// in order of depth, the lowest first, each into its rectangle of the screen.
class Camera : public Component {
 public:
  static constexpr int kLayers = 32;
  enum class Clear { Sky, Colour, DepthOnly };

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  float depth = 0.f;
  glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};  // x, y, width, height as parts of the screen, from bottom left
  Clear clear = Clear::Sky;
  glm::vec4 clearColour{0.19f, 0.30f, 0.47f, 1.f};
  // Per object layer, how far away things are still drawn; 0 means up to the far clip.
  std::array<float, kLayers> layerCullDistances{};
  // Distances measured straight from the camera instead of along its view, so turning on
  // the spot does not make things at the edge pop.
  bool layerCullSpherical = false;

  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  float cullDistance(int layer) const;
  // World to GL eye space for a camera at `pose` (scale ignored): the game's +z forward
  // becomes GL's -z.
  static glm::mat4 view(const glm::mat4& pose);
  glm::mat4 projection(float aspect) const;

  void onEnable() override;
  void onDisable() override;

  // Enabled cameras, lowest depth first, ties in the order they were switched on.
  static std::vector<Camera*> ordered();

 private:
  friend class ActiveList<Camera>;
  static ActiveList<Camera>& list();

  int slot_ = -1;
  unsigned long enabledOrder_ = 0;
};

}  // namespace gx
