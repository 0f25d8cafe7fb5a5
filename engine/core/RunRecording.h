#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"

namespace gx {

class Runtime;

// A recording read back: its header and its frames, checked line by line, so that a damaged
// or hand-edited file is refused with the line that is wrong before anything plays.
class RunRecording {
 public:
  struct Item {
    enum class Kind { Input, Command, Message } kind = Kind::Input;
    InputEvent event{InputEvent::Kind::TouchUp};
    std::string text;               // the console line, or the message's text
    std::string object, operation;  // the message
  };
  struct Frame {
    float dt = 0.f;
    std::vector<Item> items;
  };

  static std::optional<RunRecording> read(const std::filesystem::path& file, std::string* error);

  uint64_t seed = 0;
  nlohmann::json options;
  // The data folder's starting files, by plain file name.
  std::map<std::string, std::string> data;
  std::vector<Frame> frames;
  std::vector<Item> trailing;  // after the last frame
  std::optional<nlohmann::json> endState;

  // Puts the starting files in `folder` (which must exist); false and why if one fails.
  bool writeData(const std::filesystem::path& folder, std::string* error) const;
  // Hands one frame's items to the run, in the order they came.
  static void deliver(Runtime& rt, const std::vector<Item>& items);
  // Where `now` differs from the recorded end state, ignoring the log and the measured
  // timings, which no two runs share; empty when they agree.
  static std::string difference(const nlohmann::json& recorded, const nlohmann::json& now);
  // The data files a recording carries: preferences and saves, nothing else.
  static bool carriedFile(const std::string& name);
};

}  // namespace gx
