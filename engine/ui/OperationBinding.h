#pragma once

#include <functional>
#include <string_view>

namespace gx {

class Component;

// A handler for a button or a toggle that calls one of a component's named operations, the
// way scene data wires controls to managers (a map button to "ShowMap"). The name is checked
// now: an unknown one is a logged error and the handler does nothing. The handler also does
// nothing once the component is gone.
std::function<void()> bindOperation(Component& target, std::string_view operation);

}  // namespace gx
