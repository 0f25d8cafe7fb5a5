/*
 * Connects the host and platform systems to the console: a command that plays the host's or the
 * player's part, and state sections for calls, links, shared pictures and the overlay. The lambdas
 * look their system up when they run, so it need not exist at registration, and a missing one
 * gives an empty or null section. They hold the runtime by reference, so it must outlive their
 * use.
 */
#include "engine/platform/HostCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostActivity.h"
#include "engine/platform/Platform.h"

namespace gx {

void registerHostCommands(Runtime& rt) {
  rt.console().add("host", "send OBJECT OPERATION TEXT | watch | skip", [&rt](const Console::Args& a) {
    if (!a.empty() && a[0] == "send") {
      // The count is exact, so TEXT has to arrive as a single argument.
      if (a.size() != 4) return CommandResult::fail("usage: host send OBJECT OPERATION TEXT");
      rt.postMessage(a[1], a[2], a[3]);
      // A reward sent by hand also closes the video, whose countdown could otherwise go on to pay
      // a second time.
      if (a[2] == "AdSuccessCallBack")
        if (auto* desktop = dynamic_cast<DesktopHost*>(rt.system<HostActivity>())) desktop->rewardPaid();
      return CommandResult::done();
    }
    auto* desktop = dynamic_cast<DesktopHost*>(rt.system<HostActivity>());
    if (a.size() == 1 && (a[0] == "watch" || a[0] == "skip")) {
      if (!desktop) return CommandResult::fail("this host has no screens to choose on");
      bool ok = a[0] == "watch" ? desktop->watch() : desktop->skip();
      return ok ? CommandResult::done() : CommandResult::fail(fmt::format("nothing to {} now", a[0]));
    }
    return CommandResult::fail("usage: host send OBJECT OPERATION TEXT | host watch | host skip");
  });
  rt.console().addState("host", [&rt] {
    nlohmann::json out = nlohmann::json::array();
    if (auto* host = rt.system<HostActivity>()) {
      for (const auto& c : host->calls()) {
        // Null marks a call made without an argument, as distinct from one with empty text.
        out.push_back({{"method", c.method}, {"argument", c.argument ? nlohmann::json(*c.argument) : nullptr}});
      }
    }
    return out;
  });
  rt.console().addState("platform", [&rt]() -> nlohmann::json {
    auto* platform = rt.system<Platform>();
    if (!platform) return nullptr;
    nlohmann::json shared = nlohmann::json::array();
    for (const Platform::Shared& s : platform->shared()) shared.push_back({{"file", s.file.string()}, {"text", s.text}});
    return {{"openedUrls", platform->openedUrls()}, {"shared", shared}};
  });
  rt.console().addState("hostScreen", [&rt]() -> nlohmann::json {
    auto* desktop = dynamic_cast<DesktopHost*>(rt.system<HostActivity>());
    if (!desktop || !desktop->overlay()) return nullptr;
    const auto& o = *desktop->overlay();
    // Indexed by the value of OverlayKind, so the order here must follow the enum.
    const char* kinds[] = {"interstitial", "rewardedVideo", "panel"};
    return {{"kind", kinds[static_cast<int>(o.kind)]}, {"title", o.title}, {"watching", o.watching},
            {"remaining", o.remaining}};
  });
}

}  // namespace gx
