/*
 * Reads a script line by line and either moves the game on, checks its state or hands the line to
 * the console. Every frame, whether from wait or frames, goes through step_, which the constructor
 * wraps so that a quit signal becomes a quit request. Waiting and reading both stop at that
 * request, and a failed line ends the file.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <fstream>
#include <ostream>
#include <nlohmann/json.hpp>

#include "app/QuitSignal.h"
#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// A week of game time, or of frames at 60 a second: longer is a slip of the keyboard.
constexpr double kLongestWait = 7.0 * 24 * 3600;
constexpr long long kMostFrames = 7LL * 24 * 3600 * 60;

}  // namespace

ScriptRunner::ScriptRunner(gx::Runtime& runtime, float frameTime, std::ostream& out, Step step)
    : runtime_(runtime), frameTime_(frameTime), out_(out), step_(std::move(step)) {
  // This lambda and the next hold `this`, so the runner must stay where it was built for as long
  // as it is used.
  if (!step_) step_ = [this](float dt) { runtime_.frame(dt); };
  // Whoever steps the game, a quit signal ends it between two frames.
  step_ = [this, step = std::move(step_)](float dt) {
    // The frame is finished before the signal is looked at, so a quit does not cut one short.
    step(dt);
    if (QuitSignal::raised()) runtime_.requestQuit();
  };
}

void ScriptRunner::frames(long count) {
  for (long i = 0; i < count && !runtime_.quitRequested(); ++i) step_(frameTime_);
}

void ScriptRunner::advance(double seconds) {
  double gameDone = 0.0, realDone = 0.0;
  // Half a frame of slack so that "wait 1" at 60 frames a second is 60 frames, not 61.
  const double slack = 0.5 * static_cast<double>(frameTime_);
  while (!runtime_.quitRequested()) {
    // The clock is chosen anew each frame, and both totals run from the start of the wait: if the
    // game pauses 3 s into "wait 5" at normal speed, about two more real seconds end it. Real time
    // here is the sum of frame lengths, not the wall clock.
    if (runtime_.time().timeScale() > 0.f ? gameDone + slack >= seconds : realDone + slack >= seconds) break;
    double before = runtime_.time().time();
    step_(frameTime_);
    gameDone += runtime_.time().time() - before;
    realDone += static_cast<double>(frameTime_);
  }
}

bool ScriptRunner::expect(const std::string& path, const std::string& expected, std::string& why) {
  nlohmann::json state = runtime_.console().state();
  std::string pointer = "/";
  // "player.pos.0" becomes the JSON pointer "/player/pos/0", so a number picks an element of an
  // array.
  for (char c : path) pointer += c == '.' ? '/' : c;
  nlohmann::json::json_pointer ptr(pointer);
  // Checked first because operator[] on a non-const json would add the missing entry as null
  // instead of reporting it.
  if (!state.contains(ptr)) {
    why = fmt::format("the state has no \"{}\"", path);
    return false;
  }
  const nlohmann::json& actual = state[ptr];
  nlohmann::json want;
  try {
    want = nlohmann::json::parse(expected);
  } catch (const nlohmann::json::exception&) {
    want = expected;  // a bare word is a text
  }
  bool same = actual == want;
  if (!same && actual.is_number() && want.is_number()) {
    // The tolerance grows with the expected value but not below 1e-4: 2000 allows 0.2 either way,
    // 0.5 allows 0.0001.
    same = std::abs(actual.get<double>() - want.get<double>()) <= 1e-4 * std::max(1.0, std::abs(want.get<double>()));
  }
  if (!same) why = fmt::format("\"{}\" is {}, expected {}", path, actual.dump(), want.dump());
  return same;
}

// The runner's own commands come first, and what it does not know goes to the console. An
// exception from reading an argument or checking a path becomes a failed line rather than ending
// the program.
bool ScriptRunner::runLine(std::string_view line, int lineNumber) {
  std::string error;
  auto args = gx::Console::split(line, &error);
  auto fail = [&](const std::string& why) {
    std::string msg = fmt::format("script line {}: {}", lineNumber, why);
    gx::Log::error(msg);
    return false;
  };
  if (!args) return fail(error);
  if (args->empty() || (*args)[0].starts_with('#')) return true;
  const std::string& cmd = (*args)[0];
  try {
    if (cmd == "wait" && args->size() == 2) {
      advance(gx::CommandArgs::number((*args)[1], "S", 0.0, kLongestWait));
      return true;
    }
    if (cmd == "frames" && args->size() == 2) {
      frames(static_cast<long>(gx::CommandArgs::whole((*args)[1], "N", 0, kMostFrames)));
      return true;
    }
    if (cmd == "quit" && args->size() == 1) {
      // Sets the runner's own flag and leaves the runtime running; the caller learns of it through
      // quitRequested.
      quit_ = true;
      return true;
    }
    if (cmd == "expect" && args->size() == 3) {
      std::string why;
      return expect((*args)[1], (*args)[2], why) ? true : fail(why);
    }
    if (cmd == "state" && args->size() == 1) {
      out_ << runtime_.console().stateText() << std::endl;
      return true;
    }
  } catch (const std::exception& e) {
    return fail(fmt::format("{}: {}", cmd, e.what()));
  }
  // Reached with the wrong number of arguments, as the right number has returned above. Without
  // this the line would go on to the console.
  if (cmd == "wait" || cmd == "frames" || cmd == "expect" || cmd == "quit") {
    return fail(fmt::format("usage: wait S | frames N | expect PATH VALUE | quit"));
  }
  gx::CommandResult r = runtime_.console().execute(line);
  if (!r.ok) return fail(r.output);
  if (!r.output.empty()) out_ << r.output << (r.output.ends_with('\n') ? "" : "\n");
  return true;
}

bool ScriptRunner::runFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    gx::Log::error(fmt::format("cannot read the script {}", file.string()));
    return false;
  }
  std::string line;
  int number = 0;
  // The quit checks come before getline, so no line after a quit is read, and stopping this way
  // still returns true.
  while (!quit_ && !runtime_.quitRequested() && std::getline(in, line)) {
    // Blank and comment lines count too, so the number reported matches the line in the file.
    ++number;
    if (!runLine(line, number)) return false;
  }
  return true;
}
