#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace gx {

class Object;
class World;

// A new child element pinned to one point of its parent: `anchor` is that point (0..1 of the
// parent's rectangle), `position` the element's offset from it and `size` its size, both in
// reference units.
Object& anchoredRect(World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size);

}  // namespace gx
