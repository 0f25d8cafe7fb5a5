// Messages from the phone app, of any bytes, to the host bridge or to no one: each is
// taken or dropped with one log line, and the state still prints.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ScriptedHost.h"
#include "fuzz/FuzzFolder.h"
#include "game/host/AdCallBack.h"
#include "game/host/AndroidTool.h"

namespace {

gx::Runtime& runtime() {
  static std::unique_ptr<gx::Runtime> rt = [] {
    gx::Log::setEcho(false);
    gx::RuntimeConfig c;
    c.dataDir = FuzzFolder::path() / "host";
    c.seed = 1;
    c.logToFile = false;
    auto r = std::make_unique<gx::Runtime>(c);
    r->addSystemAs<gx::HostActivity, gx::ScriptedHost>();
    return r;
  }();
  return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gx::Runtime& rt = runtime();
  AndroidTool& tool = AndroidTool::single();
  tool.CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks who it is for; the rest is the text.
  const char to = bytes.empty() ? 0 : bytes[0];
  const std::string text = bytes.empty() ? std::string() : bytes.substr(1);
  const std::string object = (to & 1) ? AndroidTool::objName : text.substr(0, 8);
  const std::string operation = (to & 2) ? "AdSuccessCallBack" : text.substr(0, 12);
  rt.postMessage(object, operation, text);
  rt.frame(1.f / 60.f);
  (void)rt.console().stateText();
  gx::Log::clearRecent();
  return 0;
}
