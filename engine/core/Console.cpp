/*
 * Splits a typed line into arguments, finds the command named by the first and runs its handler,
 * turning standard exceptions into a failed result. Commands and state sections sit in maps sorted
 * by name, which also fixes the order of the help text. Extensions wrap the handler already stored
 * under a name, so one command can be a chain of handlers. State sections are callbacks, evaluated
 * afresh at each request.
 */
#include "engine/core/Console.h"

#include <exception>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace gx {

void Console::add(const std::string& name, std::string usage, Handler handler) {
  // Replaces a command of the same name together with any extensions wrapped round it, so add has
  // to come before extend.
  commands_[name] = {std::move(usage), std::move(handler)};
}

void Console::extend(const std::string& name, std::string usage, Extension handler) {
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    Handler alone = [name, usage, handler = std::move(handler)](const Args& a) {
      if (auto result = handler(a)) return *result;
      return CommandResult::fail(fmt::format("usage: {} {}", name, usage));
    };
    add(name, std::move(usage), std::move(alone));
    return;
  }
  Command& cmd = it->second;
  cmd.usage = usage + " | " + cmd.usage;
  // The latest extension is asked first: after add A, extend B and extend C, a call tries C, then
  // B, then A, and the usage reads in that same order.
  cmd.handler = [handler = std::move(handler), earlier = std::move(cmd.handler)](const Args& a) {
    if (auto result = handler(a)) return *result;
    return earlier(a);
  };
}

void Console::remove(const std::string& name) { commands_.erase(name); }

std::optional<Console::Args> Console::split(std::string_view line, std::string* error) {
  Args out;
  std::string cur;
  bool inQuotes = false;
  // Tells an empty quoted argument from no argument: "" yields one empty string, while a run of
  // blanks yields nothing.
  bool have = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuotes) {
      if (c == '"') {
        // Closing a quote does not end the argument, so "a b"c becomes the single argument a bc.
        inQuotes = false;
      } else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        // Skipping the backslash here keeps an escaped quote from closing the argument; before
        // other characters a backslash stays as typed.
        cur += line[++i];
      } else {
        cur += c;
      }
    } else if (c == '"') {
      inQuotes = true;
      have = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (have) out.push_back(std::move(cur));
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (inQuotes) {
    if (error) *error = "a quoted argument is not closed";
    return std::nullopt;
  }
  if (have) out.push_back(std::move(cur));
  return out;
}

CommandResult Console::execute(std::string_view line) {
  // Tested before the depth rises, so lines that a handler executes in turn are not observed;
  // blank and malformed outer lines are.
  if (observer_ && depth_ == 0) observer_(line);
  struct Depth {
    int& d;
    explicit Depth(int& depth) : d(depth) { ++d; }
    // Running in a destructor, the decrement happens on every way out, including an exception that
    // the catch below does not match.
    ~Depth() { --d; }
  } depth(depth_);
  std::string error;
  auto args = split(line, &error);
  if (!args) return CommandResult::fail(error);
  if (args->empty() || (*args)[0].starts_with('#')) return CommandResult::done();
  auto it = commands_.find((*args)[0]);
  if (it == commands_.end()) return CommandResult::fail(fmt::format("unknown command \"{}\" (try help)", (*args)[0]));
  Args rest(args->begin() + 1, args->end());
  try {
    return it->second.handler(rest);
  } catch (const std::exception& e) {
    // A handler's parse of a bad number must not take the game down.
    return CommandResult::fail(fmt::format("{}: {} (usage: {} {})", it->first, e.what(), it->first, it->second.usage));
  }
}

void Console::addState(const std::string& key, std::function<nlohmann::json()> section) {
  sections_[key] = std::move(section);
}

nlohmann::json Console::state() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, section] : sections_) out[key] = section();
  return out;
}

nlohmann::json Console::section(const std::string& key) const {
  const auto it = sections_.find(key);
  return it == sections_.end() ? nlohmann::json() : it->second();
}

std::string Console::stateText() const {
  // With the default strict handler, dump would throw on invalid UTF-8.
  return state().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Console::help() const {
  std::string out;
  for (const auto& [name, cmd] : commands_) out += fmt::format("{} {}\n", name, cmd.usage);
  return out;
}

}  // namespace gx
