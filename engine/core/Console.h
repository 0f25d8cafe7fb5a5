#pragma once

#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

struct CommandResult {
  bool ok = true;
  std::string output;
  static CommandResult fail(std::string message) { return {false, std::move(message)}; }
  static CommandResult done(std::string output = {}) { return {true, std::move(output)}; }
};

// The command line shared by the in-game console, scripts and tests. Each subsystem adds
// its commands and its section of the state dump.
class Console {
 public:
  using Args = std::vector<std::string>;
  using Handler = std::function<CommandResult(const Args& args)>;

  void add(const std::string& name, std::string usage, Handler handler);
  // Adds forms to a command that several subsystems share ("sandbox render", "sandbox
  // vehicle"): `handler` sees the arguments first and returns nothing for forms it does not
  // know, which go on to the command as it was before.
  using Extension = std::function<std::optional<CommandResult>(const Args& args)>;
  void extend(const std::string& name, std::string usage, Extension handler);
  void remove(const std::string& name);
  bool has(const std::string& name) const { return commands_.count(name) != 0; }
  // Runs one line; a blank line or a comment (#) does nothing.
  CommandResult execute(std::string_view line);
  // Each line run from outside any command, before it runs (for recordings).
  void setObserver(std::function<void(std::string_view line)> observer) { observer_ = std::move(observer); }
  // True while a command runs: what it does is its own doing, not the player's.
  bool executing() const { return depth_ > 0; }

  void addState(const std::string& key, std::function<nlohmann::json()> section);
  nlohmann::json state() const;
  // One section alone (null if there is none), for a watcher that reads it every frame.
  nlohmann::json section(const std::string& key) const;
  // The state as indented JSON; a text that is somehow not UTF-8 prints replaced, never throws.
  std::string stateText() const;

  std::string help() const;

  // Splits on blanks; double quotes keep blanks inside one argument.
  static std::optional<Args> split(std::string_view line, std::string* error = nullptr);

 private:
  std::function<void(std::string_view)> observer_;
  int depth_ = 0;
  struct Command {
    std::string usage;
    Handler handler;
  };
  std::map<std::string, Command> commands_;
  std::map<std::string, std::function<nlohmann::json()>> sections_;
};

}  // namespace gx
