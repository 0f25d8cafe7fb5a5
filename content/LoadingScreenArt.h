#pragma once

#include <glm/vec3.hpp>
#include <memory>

namespace gx {
class Image;
}

// The loading screen's pictures, drawn in code: no picture files to ship or to lose.
namespace loading_art {

// A vertical blend from `top` to `bottom` with a faint skyline band near the bottom.
std::shared_ptr<const gx::Image> backdrop(glm::vec3 top, glm::vec3 bottom, unsigned seed);
// The character as a flat silhouette (head and shoulders) in `color`, on transparency.
std::shared_ptr<const gx::Image> portrait(glm::vec3 color);
// A soft ring for the spinning icon.
std::shared_ptr<const gx::Image> ring();

}  // namespace loading_art
