#include "engine/ui/PointerEvents.h"

namespace gx {

void PointerEvents::run(const std::vector<Handler>& handlers, const PointerEvent& e) {
  // A copy: a handler may add handlers or drop this very list while it runs.
  const std::vector<Handler> current = handlers;
  for (const Handler& h : current) h(e);
}

}  // namespace gx
