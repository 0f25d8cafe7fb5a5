#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace gx {

class SceneBuild;
class World;

inline constexpr int kCastShowroomScene = 910;

// One of everything of the cast in rows on a sunny lot, to look the models over: people in
// their postures, cars, the held weapons on stands, and the props. Copies of templates can
// only join a running scene, so the lot fills itself once its scene has started.
class CastShowroom : public Component {
 public:
  // Where the camera stands for a view: "all", "people", "cars", "weapons" or "props".
  struct View {
    std::string_view name;
    glm::vec3 position;
    glm::vec3 degrees;
  };
  static const View* findView(std::string_view name);
  // The sun, the ground, the camera and the showroom object that fills the rows.
  static void build(SceneBuild& build, const View& view);

  void onStart() override;
};

}  // namespace gx
