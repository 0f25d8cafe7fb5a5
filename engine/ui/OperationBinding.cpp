/*
 * Finds the operation by name once, when binding, and returns a closure for later calls. An
 * unknown name is logged and gives a handler that does nothing.
 */
#include "engine/ui/OperationBinding.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace gx {

std::function<void()> bindOperation(Component& target, std::string_view operation) {
  const Operation* op = target.type().operations.find(operation);
  if (!op || !op->call) {
    Log::error(fmt::format("interface binding: {} on \"{}\" has no operation {}() to call", target.type().name,
                           target.object().name(), operation));
    return [] {};
  }
  // The target is looked up at each call, and skipped when the reference gives null.
  return [ref = Ref<Component>(target), call = op->call] {
    if (Component* c = ref.get()) call(*c);
  };
}

}  // namespace gx
