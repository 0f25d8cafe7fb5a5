#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace gx {

class Image;
struct UiNode;

// Which pictures and panels of the laid-out interface are wholly hidden, on the screen as
// cut by their masks, under an opaque picture or panel drawn after them: drawing them costs
// pixels nobody sees (the minimap's frame under its map, the interface under an opaque
// full-screen page). Labels are never judged hidden: their lines may leave their rectangle.
std::vector<bool> coveredNodes(const std::vector<UiNode>& nodes, glm::vec2 viewport,
                               const std::function<bool(const Image&)>& opaquePicture);

}  // namespace gx
