#pragma once

#include "engine/platform/HostActivity.h"

namespace gx {

// The host of tests and scripts: it only records. Replies are sent by hand (`host send`).
class ScriptedHost : public HostActivity {
 protected:
  void onCall(const HostCall&) override {}
};

}  // namespace gx
