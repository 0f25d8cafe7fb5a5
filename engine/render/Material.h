#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

namespace gx {

class Image;

// What a surface looks like: a colour times an optional picture. Shared by many renderers,
// which is what lets them be drawn together.
class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";

  glm::vec4 colour{1.f};

  Material() = default;
  explicit Material(glm::vec4 c) : colour(c) {}

  // Only "_MainTex" exists; any other name is logged and ignored.
  void setTexture(std::string_view name, std::shared_ptr<const Image> image);
  const std::shared_ptr<const Image>& mainTexture() const { return mainTexture_; }

 private:
  std::shared_ptr<const Image> mainTexture_;
};

}  // namespace gx
