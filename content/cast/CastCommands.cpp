#include "content/cast/CastCommands.h"

#include <fmt/format.h>

#include "content/cast/CastShowroom.h"
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace gx {

void registerCastCommands(Runtime& rt) {
  rt.console().add(
      "cast", "[all|people|cars|weapons|props]: the showroom of people, cars, weapons and props",
      [&rt](const Console::Args& a) {
        if (a.size() > 1) return CommandResult::fail("usage: cast [all|people|cars|weapons|props]");
        const CastShowroom::View* view = CastShowroom::findView(a.empty() ? "all" : a[0]);
        if (!view) return CommandResult::fail(fmt::format("no view \"{}\" in the showroom", a[0]));
        // Defined again for each view: the camera is placed while the scene builds.
        rt.scenes().define(kCastShowroomScene, "cast showroom",
                           [view](SceneBuild& b) { CastShowroom::build(b, *view); });
        rt.scenes().loadNow(kCastShowroomScene);
        return CommandResult::done(fmt::format("the showroom loads at the end of this frame ({})", view->name));
      });
}

}  // namespace gx
