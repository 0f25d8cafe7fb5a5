#include "engine/core/RuntimeCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

namespace {

int parseInt(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) throw std::invalid_argument("\"" + text + "\" is not a whole number");
  return value;
}

float parseFloat(const std::string& text) {
  size_t used = 0;
  float value = 0.f;
  try {
    value = std::stof(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || text.empty()) throw std::invalid_argument("\"" + text + "\" is not a number");
  return value;
}

CommandResult needArgs(const Console::Args& args, size_t n, const char* usage) {
  if (args.size() < n) return CommandResult::fail(fmt::format("usage: {}", usage));
  return CommandResult::done();
}

}  // namespace

void registerRuntimeCommands(Runtime& rt) {
  Console& c = rt.console();

  c.add("help", "", [&c](const Console::Args&) { return CommandResult::done(c.help()); });

  c.add("scene", "N", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 1, "scene N"); !r.ok) return r;
    int n = parseInt(a[0]);
    if (!rt.scenes().defined(n)) return CommandResult::fail(fmt::format("there is no scene {}", n));
    rt.scenes().loadNow(n);
    return CommandResult::done(fmt::format("loading scene {}", n));
  });

  c.add("timescale", "S", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 1, "timescale S"); !r.ok) return r;
    rt.time().setTimeScale(parseFloat(a[0]));
    return CommandResult::done();
  });

  c.add("prefs", "set KEY int|float|string VALUE | get KEY", [&rt](const Console::Args& a) {
    if (a.size() == 4 && a[0] == "set") {
      if (a[2] == "int") {
        rt.prefs().setInt(a[1], parseInt(a[3]));
      } else if (a[2] == "float") {
        rt.prefs().setFloat(a[1], parseFloat(a[3]));
      } else if (a[2] == "string") {
        rt.prefs().setString(a[1], a[3]);
      } else {
        return CommandResult::fail("prefs set: the type is int, float or string");
      }
      return CommandResult::done();
    }
    if (a.size() == 2 && a[0] == "get") {
      auto all = rt.prefs().toJson();
      return CommandResult::done(all.contains(a[1]) ? all[a[1]].dump() : std::string("null"));
    }
    return CommandResult::fail("usage: prefs set KEY int|float|string VALUE | prefs get KEY");
  });

  c.add("key", "NAME | down NAME | up NAME", [&rt](const Console::Args& a) {
    if (a.empty() || a.size() > 2) return CommandResult::fail("usage: key NAME | key down NAME | key up NAME");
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
      glm::vec2 p{parseFloat(a[2]), parseFloat(a[3])};
      if (a[0] == "down") {
        rt.input().touchDown(parseInt(a[1]), p);
      } else {
        rt.input().touchMove(parseInt(a[1]), p);
      }
      return CommandResult::done();
    }
    if (a[0] == "up" && a.size() == 2) {
      rt.input().touchUp(parseInt(a[1]));
      return CommandResult::done();
    }
    if (a[0] == "tap" && a.size() == 3) {
      // A finger nobody else uses, down and up within one frame.
      constexpr int kTapFinger = 99;
      rt.input().touchDown(kTapFinger, {parseFloat(a[1]), parseFloat(a[2])});
      rt.input().touchUp(kTapFinger);
      return CommandResult::done();
    }
    return CommandResult::fail(fmt::format("usage: {}", usage));
  });

  c.add("axis", "NAME VALUE", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 2, "axis NAME VALUE"); !r.ok) return r;
    rt.input().setAxis(a[0], parseFloat(a[1]));
    return CommandResult::done();
  });

  c.add("tilt", "X Y Z", [&rt](const Console::Args& a) {
    if (auto r = needArgs(a, 3, "tilt X Y Z"); !r.ok) return r;
    rt.input().setAcceleration({parseFloat(a[0]), parseFloat(a[1]), parseFloat(a[2])});
    return CommandResult::done();
  });

  c.add("state", "", [&c](const Console::Args&) { return CommandResult::done(c.state().dump(2)); });

  c.addState("scene", [&rt] { return rt.scenes().current(); });
  c.addState("time", [&rt] { return rt.time().time(); });
  c.addState("timeScale", [&rt] { return rt.time().timeScale(); });
  c.addState("frame", [&rt] { return rt.time().frameCount(); });
  c.addState("prefs", [&rt] { return rt.prefs().toJson(); });
  c.addState("device", [&rt] {
    const Device& d = rt.device();
    return nlohmann::json{{"memoryMb", d.memoryMb},
                          {"screen", {d.screen.x, d.screen.y}},
                          {"nativeResolution", {d.nativeResolution.x, d.nativeResolution.y}},
                          {"fullScreen", d.fullScreen},
                          {"fullScreenResolution", {d.fullScreenResolution.x, d.fullScreenResolution.y}},
                          {"qualityLevel", d.qualityLevel},
                          {"shadows", d.shadows}};
  });
  c.addState("log", [] { return Log::recent(); });
}

}  // namespace gx
