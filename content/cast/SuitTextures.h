#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace gx {

class Image;

// The pedestrians' clothes: each picture is a whole outfit, a shirt over trousers, laid out
// so that one picture on all of a person's materials dresses every part of the body. The
// person's meshes map their cloth faces into these areas and everything else (skin, hair,
// shoes, accessories) into the plain white one, where the material and vertex colours show
// through untouched.
class SuitTextures {
 public:
  struct Area {
    glm::vec2 min, max;
    // Where a face's own 0..1 coordinates land, kept clear of the edges so the blurred
    // distant copies of the picture do not bleed one area into the next.
    glm::vec2 place(glm::vec2 faceUv) const;
  };
  static constexpr Area kShirt{{0.f, 0.f}, {1.f, 0.5f}};
  static constexpr Area kTrousers{{0.f, 0.5f}, {0.5f, 1.f}};
  static constexpr Area kPlain{{0.5f, 0.5f}, {1.f, 1.f}};
  static constexpr int kSize = 128;

  // Made once and shared, so people in the same outfit still draw together.
  static const std::vector<std::shared_ptr<const Image>>& all();
};

}  // namespace gx
