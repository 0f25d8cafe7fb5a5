/*
 * Records each host call, then hands the stored copy to onCall.
 */
#include "engine/platform/HostActivity.h"

namespace gx {

void HostActivity::call(const std::string& method, std::optional<std::string> argument) {
  calls_.push_back({method, std::move(argument)});
  onCall(calls_.back());
}

}  // namespace gx
