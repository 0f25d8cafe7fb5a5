/*
 * Registers the console commands and the state section for rendering. The handlers hold the
 * runtime by reference, so it must outlive them, and they look the renderer up when run, so one
 * added later is still found. Settings go into the device record, from which Renderer::quality()
 * reads the level on each call.
 */
#include "engine/render/RenderCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSandbox.h"
#include "engine/render/Renderer.h"

namespace gx {

void registerRenderCommands(Runtime& rt) {
  // Defining the scene only if its number is free keeps an earlier definition in place.
  if (!rt.scenes().defined(kRenderSandboxScene)) {
    rt.scenes().define(kRenderSandboxScene, "render sandbox", buildRenderSandbox);
  }
  // Shared with the other modules' sandboxes, whatever order they are registered in.
  rt.console().extend("sandbox", "render", [&rt](const Console::Args& a) -> std::optional<CommandResult> {
    // An empty result says the words are not for this handler, unlike a failure, which would
    // answer for the whole command.
    if (a.size() != 1 || a[0] != "render") return std::nullopt;
    rt.device().shadows = true;
    rt.scenes().loadNow(kRenderSandboxScene);
    return CommandResult::done("render sandbox loads at the end of this frame");
  });
  rt.console().add("screenshot", "FILE: save the next frame (.png or .jpg)", [&rt](const Console::Args& a) {
    if (a.size() != 1) return CommandResult::fail("usage: screenshot FILE.png|FILE.jpg");
    auto* renderer = rt.system<Renderer>();
    if (!renderer) return CommandResult::fail("no renderer in this run");
    std::string file = a[0];
    // The callback keeps its own copy of the name, because it runs when the frame is finished,
    // after this handler has returned.
    renderer->captureNextFrame(file, [file](bool saved) {
      if (saved) Log::info(fmt::format("screenshot saved to {}", file));
    });
    return CommandResult::done(fmt::format("capturing the next frame to {}", file));
  });
  rt.console().add("render", "quality 6|7|8 | shadows on|off", [&rt](const Console::Args& a) {
    if (a.size() == 2 && a[0] == "quality") {
      // The accepted range is 6 to 8, though forLevel() itself would take any number.
      const int level = CommandArgs::integer(a[1], "LEVEL", QualitySettings::kLow, QualitySettings::kHigh);
      rt.device().qualityLevel = level;
      return CommandResult::done(std::string(QualitySettings::forLevel(level).name));
    }
    if (a.size() == 2 && a[0] == "shadows" && (a[1] == "on" || a[1] == "off")) {
      rt.device().shadows = a[1] == "on";
      return CommandResult::done();
    }
    return CommandResult::fail("usage: render quality 6|7|8 | render shadows on|off");
  });
  // Without a renderer the section is null rather than a set of zeros that could pass for
  // measurements.
  rt.console().addState("render", [&rt]() -> nlohmann::json {
    auto* renderer = rt.system<Renderer>();
    if (!renderer) return nullptr;
    const RenderStats& s = renderer->stats();
    return {{"quality", renderer->quality().name}, {"shadows", rt.device().shadows},
            {"frameMs", s.frameMs},             {"cpuMs", s.cpuMs}, {"prepareMs", s.prepareMs},
            {"drawCalls", s.drawCalls},         {"triangles", s.triangles},
            {"visibleRenderers", s.visibleRenderers}, {"cameras", s.cameras},
            {"sceneFragments", s.sceneFragments}, {"shadowFragments", s.shadowFragments}};
  });
}

}  // namespace gx
