#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace gx {

struct HostCall {
  std::string method;
  std::optional<std::string> argument;
};

// The app around the game (adverts, rewarded videos, service screens, quit). The game calls
// it by method name; it answers, if at all, with text messages to named objects, which the
// runtime delivers between frames. Every call is kept in order, for the state dump.
class HostActivity : public System {
 public:
  void call(const std::string& method, std::optional<std::string> argument = std::nullopt);
  const std::vector<HostCall>& calls() const { return calls_; }

 protected:
  virtual void onCall(const HostCall& call) = 0;

 private:
  std::vector<HostCall> calls_;
};

}  // namespace gx
