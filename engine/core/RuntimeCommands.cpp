/*
 * Registers a set of console commands and values for the console's state report. The commands
 * check their argument counts, read numbers through helpers that are given a range, act on the
 * runtime and answer with a CommandResult. The state values are functions that read the runtime
 * when called; RunRecorder writes the console's state as a recording's end line, and
 * RunRecording::difference compares such states.
 */
#include "engine/core/RuntimeCommands.h"

#include <fmt/format.h>

#include <cfloat>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

namespace {

// Input coordinates and axes: well past any screen, but finite.
constexpr float kScreenLimit = 100000.f;

int finger(const std::string& text) { return CommandArgs::integer(text, "ID", 0, 1 << 20); }
float coordinate(const std::string& text, const char* name) {
  return CommandArgs::real(text, name, -kScreenLimit, kScreenLimit);
}

// Extra arguments are ignored: "scene 3 x" loads scene 3. Callers test the result before they
// index the arguments, since the indexing itself checks nothing.
CommandResult needArgs(const Console::Args& args, size_t n, const char* usage) {
  if (args.size() < n) return CommandResult::fail(fmt::format("usage: {}", usage));
  return CommandResult::done();
}

}  // namespace

// The callbacks hold rt and its console by reference, which works because the console is a member
// of the runtime and goes with it.
void registerRuntimeCommands(Runtime& rt) {
  Console& c = rt.console();

  c.add("help", "", [&c](const Console::Args&) { return CommandResult::done(c.help()); });

  c.add("scene", "N", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 1, "scene N"); !r.ok) return r;
    const int n = CommandArgs::integer(a[0], "N", 0, 1000);
    // The range above lets numbers up to 1000 through, so a scene that was not defined is turned
    // away here, before loadNow.
    if (!rt.scenes().defined(n)) return CommandResult::fail(fmt::format("there is no scene {}", n));
    rt.scenes().loadNow(n);
    return CommandResult::done(fmt::format("loading scene {}", n));
  });

  c.add("timescale", "S", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 1, "timescale S"); !r.ok) return r;
    rt.time().setTimeScale(CommandArgs::real(a[0], "S", 0.f, Time::kMaxTimeScale));
    return CommandResult::done();
  });

  c.add("prefs", "set KEY int|float|string VALUE | get KEY", [&rt](const Console::Args& a) {
    // The count is tested together with the word, so a set or get with too few or too many
    // arguments falls through to the usage line.
    if (a.size() == 4 && a[0] == "set") {
      if (a[2] == "int") {
        rt.prefs().setInt(a[1], CommandArgs::integer(a[3], "VALUE", INT_MIN, INT_MAX));
      } else if (a[2] == "float") {
        rt.prefs().setFloat(a[1], CommandArgs::real(a[3], "VALUE", -FLT_MAX, FLT_MAX));
      } else if (a[2] == "string") {
        rt.prefs().setString(a[1], a[3]);
      } else {
        return CommandResult::fail("prefs set: the type is int, float or string");
      }
      return CommandResult::done();
    }
    if (a.size() == 2 && a[0] == "get") {
      auto all = rt.prefs().toJson();
      // The answer is JSON, so a text comes back in quotes; a key that is not there answers null
      // and still counts as success.
      return CommandResult::done(all.contains(a[1]) ? all[a[1]].dump() : std::string("null"));
    }
    return CommandResult::fail("usage: prefs set KEY int|float|string VALUE | prefs get KEY");
  });

  c.add("key", "NAME | down NAME | up NAME", [&rt](const Console::Args& a) {
    if (a.empty() || a.size() > 2) return CommandResult::fail("usage: key NAME | key down NAME | key up NAME");
    // A single argument is taken as the key's name, so "key down" on its own asks for a press and
    // release of a key called down.
    const std::string& name = a.size() == 2 ? a[1] : a[0];
    auto key = keyFromName(name);
    if (!key) return CommandResult::fail(fmt::format("unknown key \"{}\"", name));
    if (a.size() == 1) {
      rt.input().keyDown(*key);
      rt.input().keyUp(*key);
    } else if (a[0] == "down") {
      rt.input().keyDown(*key);
    } else if (a[0] == "up") {
      rt.input().keyUp(*key);
    } else {
      return CommandResult::fail("usage: key NAME | key down NAME | key up NAME");
    }
    return CommandResult::done();
  });

  c.add("touch", "down ID X Y | move ID X Y | up ID | tap X Y", [&rt](const Console::Args& a) {
    const char* usage = "touch down ID X Y | touch move ID X Y | touch up ID | touch tap X Y";
    if (a.empty()) return CommandResult::fail(fmt::format("usage: {}", usage));
    if ((a[0] == "down" || a[0] == "move") && a.size() == 4) {
      const int id = finger(a[1]);
      const glm::vec2 p{coordinate(a[2], "X"), coordinate(a[3], "Y")};
      if (a[0] == "down") {
        rt.input().touchDown(id, p);
      } else {
        rt.input().touchMove(id, p);
      }
      return CommandResult::done();
    }
    if (a[0] == "up" && a.size() == 2) {
      rt.input().touchUp(finger(a[1]));
      return CommandResult::done();
    }
    if (a[0] == "tap" && a.size() == 3) {
      // A finger nobody else uses, down and up within one frame.
      constexpr int kTapFinger = 99;
      const glm::vec2 p{coordinate(a[1], "X"), coordinate(a[2], "Y")};
      rt.input().touchDown(kTapFinger, p);
      rt.input().touchUp(kTapFinger);
      return CommandResult::done();
    }
    // Reached by an unknown action and by a known one with the wrong number of arguments, such as
    // "touch down 1 20", which lacks its Y.
    return CommandResult::fail(fmt::format("usage: {}", usage));
  });

  c.add("axis", "NAME VALUE", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 2, "axis NAME VALUE"); !r.ok) return r;
    rt.input().setAxis(a[0], CommandArgs::real(a[1], "VALUE", -1.f, 1.f));
    return CommandResult::done();
  });

  c.add("tilt", "X Y Z", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 3, "tilt X Y Z"); !r.ok) return r;
    rt.input().setAcceleration(CommandArgs::point(a, 0, 100.f));
    return CommandResult::done();
  });

  c.add("state", "", [&c](const Console::Args&) { return CommandResult::done(c.stateText()); });

  // What is added here is compared at the end of a replay, except the log, so a value that two
  // runs of the same inputs do not share would show up as a difference. The clock and the frame
  // count can be compared because a replay repeats the recorded frames and their lengths.
  c.addState("scene", [&rt] { return rt.scenes().current(); });
  c.addState("time", [&rt] { return rt.time().time(); });
  c.addState("timeScale", [&rt] { return rt.time().timeScale(); });
  c.addState("frame", [&rt] { return rt.time().frameCount(); });
  c.addState("prefs", [&rt] { return rt.prefs().toJson(); });
  c.addState("device", [&rt] {
    const Device& d = rt.device();
    // Sizes are written as [x, y] arrays, so a replay with another screen width is reported as
    // device.screen[0], if nothing before it differs.
    return nlohmann::json{{"memoryMb", d.memoryMb},
                          {"screen", {d.screen.x, d.screen.y}},
                          {"nativeResolution", {d.nativeResolution.x, d.nativeResolution.y}},
                          {"fullScreen", d.fullScreen},
                          {"fullScreenResolution", {d.fullScreenResolution.x, d.fullScreenResolution.y}},
                          {"qualityLevel", d.qualityLevel},
                          {"shadows", d.shadows},
                          {"orientation", d.orientation},
                          {"autorotate",
                           {{"portrait", d.autorotate.portrait},
                            {"portraitUpsideDown", d.autorotate.portraitUpsideDown},
                            {"landscapeLeft", d.autorotate.landscapeLeft},
                            {"landscapeRight", d.autorotate.landscapeRight}}}};
  });
  c.addState("log", [] { return Log::recent(); });
}

}  // namespace gx
