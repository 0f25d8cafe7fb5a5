/*
 * Reads a recording into memory, puts its starting files in a folder, feeds its inputs to a
 * runtime and compares the state reached with the recorded one. read() takes the file line by
 * line; item() and items() turn JSON into typed inputs through number() and text(), which throw on
 * a bad field, and read() turns the exception into a message with the line number. writeData()
 * belongs before a runtime is built on that folder, deliver() ahead of each frame, and
 * difference() at the end.
 */
#include "engine/core/RunRecording.h"

#include <fmt/format.h>

#include <fstream>
#include <regex>

#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RunRecordFormat.h"
#include "engine/core/RunRecorder.h"

namespace gx {

namespace {

using json = nlohmann::json;

// A recording is outside input (it comes with a bug report): every field is checked for its
// type and range before it reaches the game.
float number(const json& j, const char* key, float lo, float hi) {
  const json& v = j.at(key);
  if (!v.is_number()) throw std::runtime_error(fmt::format("\"{}\" is not a number", key));
  const double d = v.get<double>();
  // Written as a negation so that a NaN, which fails both comparisons, is refused too.
  if (!(d >= lo && d <= hi)) throw std::runtime_error(fmt::format("\"{}\" is out of range", key));
  return static_cast<float>(d);
}

std::string text(const json& j, const char* key) {
  const json& v = j.at(key);
  if (!v.is_string()) throw std::runtime_error(fmt::format("\"{}\" is not a text", key));
  return v.get<std::string>();
}

constexpr float kFar = 1e6f;

RunRecording::Item item(const json& j) {
  if (!j.is_object()) throw std::runtime_error("an input is not an object");
  const std::string t = text(j, "t");
  RunRecording::Item out;
  InputEvent& e = out.event;
  if (t == "down" || t == "move") {
    e.kind = t == "down" ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchMove;
    // A float holds whole numbers exactly up to 16,777,216, so ids within a million come through
    // unchanged; a fraction is cut off, 3.7 becoming 3.
    e.id = static_cast<int>(number(j, "id", -1e6f, 1e6f));
    e.position = {number(j, "x", -kFar, kFar), number(j, "y", -kFar, kFar)};
  } else if (t == "up") {
    e.kind = InputEvent::Kind::TouchUp;
    e.id = static_cast<int>(number(j, "id", -1e6f, 1e6f));
  } else if (t == "keydown" || t == "keyup") {
    e.kind = t == "keydown" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    const auto key = keyFromName(text(j, "key"));
    if (!key) throw std::runtime_error(fmt::format("no key is called \"{}\"", text(j, "key")));
    e.key = *key;
  } else if (t == "axis") {
    e.kind = InputEvent::Kind::Axis;
    e.name = text(j, "name");
    e.value = number(j, "v", -1.f, 1.f);
  } else if (t == "tilt") {
    e.kind = InputEvent::Kind::Acceleration;
    e.vector = {number(j, "x", -100.f, 100.f), number(j, "y", -100.f, 100.f), number(j, "z", -100.f, 100.f)};
  } else if (t == "text") {
    e.kind = InputEvent::Kind::Text;
    e.name = text(j, "s");
  } else if (t == "cmd") {
    out.kind = RunRecording::Item::Kind::Command;
    out.text = text(j, "s");
  } else if (t == "msg") {
    out.kind = RunRecording::Item::Kind::Message;
    out.object = text(j, "object");
    out.operation = text(j, "op");
    out.text = text(j, "s");
  } else {
    throw std::runtime_error(fmt::format("unknown input \"{}\"", t));
  }
  return out;
}

std::vector<RunRecording::Item> items(const json& line) {
  std::vector<RunRecording::Item> out;
  // The recorder leaves "in" out when nothing came in, so its absence means an empty list.
  if (!line.contains("in")) return out;
  const json& in = line.at("in");
  if (!in.is_array()) throw std::runtime_error("\"in\" is not a list");
  for (const json& j : in) out.push_back(item(j));
  return out;
}

// Timings measured on the clock, and the log that quotes some of them.
void dropUnshared(json& state) {
  state.erase("log");
  if (state.contains("render") && state["render"].is_object()) {
    for (const char* key : {"frameMs", "cpuMs", "prepareMs"}) state["render"].erase(key);
  }
}

// Gives the path of the first mismatch, or an empty string when there is none:
// {"device":{"screen":[800,600]}} against {"device":{"screen":[800,480]}} gives device.screen[1].
// Arrays of unequal length are reported by the array's own path, without an index.
std::string firstDifference(const json& a, const json& b, const std::string& path) {
  // Numbers compare by value: one read back from the file may be unsigned where the live one
  // is signed.
  if (a.is_object() != b.is_object() || a.is_array() != b.is_array()) return path.empty() ? "(the whole state)" : path;
  if (a.is_object()) {
    for (const auto& [key, value] : a.items()) {
      const std::string at = path.empty() ? key : path + "." + key;
      if (!b.contains(key)) return at;
      if (std::string d = firstDifference(value, b.at(key), at); !d.empty()) return d;
    }
    for (const auto& [key, value] : b.items())
      if (!a.contains(key)) return path.empty() ? key : path + "." + key;
    return {};
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return path;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::string d = firstDifference(a[i], b[i], fmt::format("{}[{}]", path, i)); !d.empty()) return d;
    return {};
  }
  return a == b ? std::string() : path;
}

}  // namespace

bool RunRecording::carriedFile(const std::string& name) {
  // No slash and no leading dot can match, and ".." is refused anywhere, so a name cannot lead out
  // of the folder that writeData joins it to. "slot1.zarnu" passes; "../prefs.json" and ".zarnu"
  // do not.
  static const std::regex plain(R"([A-Za-z0-9_-][A-Za-z0-9_.-]{0,63})");
  if (!std::regex_match(name, plain) || name.find("..") != std::string::npos) return false;
  return name == "prefs.json" || name.ends_with(".zarnu");
}

std::optional<RunRecording> RunRecording::read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  auto fail = [&](long line, const std::string& why) -> std::optional<RunRecording> {
    if (error)
      *error = line > 0 ? fmt::format("recording {} line {}: {}", file.string(), line, why)
                        : fmt::format("recording {}: {}", file.string(), why);
    return std::nullopt;
  };
  if (!in) return fail(0, "cannot be read");
  RunRecording out;
  std::string text;
  long lineNumber = 0;
  bool ended = false;
  try {
    while (std::getline(in, text)) {
      ++lineNumber;
      // Blank lines are passed over but still counted, so the number in an error matches the file.
      if (text.empty()) continue;
      if (ended) return fail(lineNumber, "lines after the end state");
      const json line = json::parse(text);
      if (!line.is_object()) return fail(lineNumber, "not an object");
      if (lineNumber == 1) {
        if (line.value("gravlox", "") != "recording") return fail(lineNumber, "not a Gravlox recording");
        if (line.value("version", 0) != RunRecorder::kVersion)
          return fail(lineNumber, fmt::format("version {} (this game reads {})", line.value("version", 0), RunRecorder::kVersion));
        const json& seed = line.at("seed");
        // The parser stores whole numbers from 0 up as unsigned, so -5, 1.5 and "7" fail here.
        // Zero is refused because RuntimeConfig takes it to mean a seed from the clock.
        if (!seed.is_number_unsigned() || seed.get<uint64_t>() == 0) return fail(lineNumber, "no seed");
        out.seed = seed.get<uint64_t>();
        out.options = line.value("options", json::object());
        if (!out.options.is_object()) return fail(lineNumber, "\"options\" is not an object");
        const json data = line.value("data", json::object());
        if (!data.is_object()) return fail(lineNumber, "\"data\" is not an object");
        for (const auto& [name, hex] : data.items()) {
          if (!carriedFile(name)) return fail(lineNumber, fmt::format("\"{}\" is not a preferences or save file", name));
          if (!hex.is_string()) return fail(lineNumber, fmt::format("\"{}\" has no contents", name));
          auto bytes = record_format::fromHex(hex.get<std::string>());
          if (!bytes) return fail(lineNumber, fmt::format("\"{}\" is not hexadecimal", name));
          out.data[name] = std::move(*bytes);
        }
        continue;
      }
      // A file without an end line is still accepted: endState then stays empty, as when the
      // recorded run crashed.
      if (line.contains("end")) {
        out.trailing = items(line);
        out.endState = line.at("end");
        ended = true;
      } else if (line.contains("dt")) {
        out.frames.push_back({number(line, "dt", 0.f, 10.f), items(line)});
      } else {
        return fail(lineNumber, "neither a frame nor the end");
      }
    }
  } catch (const std::exception& e) {
    // Parse errors, missing keys and the throws of the helpers all arrive here with lineNumber
    // still at the line that caused them.
    return fail(lineNumber, e.what());
  }
  if (lineNumber == 0) return fail(0, "is empty");
  return out;
}

bool RunRecording::writeData(const std::filesystem::path& folder, std::string* error) const {
  for (const auto& [name, bytes] : data) {
    // A file that cannot be opened leaves the stream failed, so the write does nothing and the
    // test below catches it. Files written before a failure stay in the folder.
    std::ofstream f(folder / name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      if (error) *error = fmt::format("cannot write {}", (folder / name).string());
      return false;
    }
  }
  return true;
}

// Call it between frames: messages are only queued here and reach their objects in the next
// frame(), the one they were recorded ahead of.
void RunRecording::deliver(Runtime& rt, const std::vector<Item>& items) {
  for (const Item& i : items) {
    switch (i.kind) {
      case Item::Kind::Input: rt.input().apply(i.event); break;
      case Item::Kind::Command: {
        const CommandResult r = rt.console().execute(i.text);
        // A failed command does not stop the replay, because it may have failed in the recorded
        // run too.
        if (!r.ok) Log::warn(fmt::format("replay: \"{}\" failed again: {}", i.text, r.output));
        break;
      }
      case Item::Kind::Message: rt.postMessage(i.object, i.operation, i.text); break;
    }
  }
}

std::string RunRecording::difference(const json& recorded, const json& now) {
  // Copies, because dropUnshared erases keys in place and the caller's states must stay whole.
  json a = recorded, b = now;
  dropUnshared(a);
  dropUnshared(b);
  return firstDifference(a, b, "");
}

}  // namespace gx
