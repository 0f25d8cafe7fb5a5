/*
 * Reads the command line into LaunchOptions and checks each bounded value while parsing, so a bad
 * one stops the launch before a game is built. The number validators hand the text to the
 * console's argument rules and turn their exceptions into CLI11's error strings. The screen size
 * parser serves twice: here as a validator, and later when the runtime configuration needs the
 * actual size.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <limits>

#include "engine/core/CommandArgs.h"

namespace {

// The game's own number rules on the command line too: finite, in range, nothing after.
CLI::Validator numberIn(double lo, double hi) {
  // CLI11 takes an empty string from a validator as acceptance and anything else as the error to
  // show, hence the exception's text is returned and not rethrown.
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        try {
          gx::CommandArgs::number(text, "value", lo, hi);
        } catch (const gx::BadArgument& e) {
          return e.what();
        }
        return {};
      },
      "NUMBER");
}

CLI::Validator wholeIn(long long lo, long long hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        try {
          gx::CommandArgs::whole(text, "value", lo, hi);
        } catch (const gx::BadArgument& e) {
          return e.what();
        }
        return {};
      },
      "INT");
}

// Larger than any screen or texture a GPU of ours takes.
constexpr int kLargestSide = 16384;

}  // namespace

std::optional<glm::ivec2> parseScreenSize(const std::string& text, std::string* why) {
  // Splits at the first x of either case, so "1920x1080x2" leaves "1080x2" as the height, which is
  // refused as a whole number.
  const auto x = text.find_first_of("xX");
  try {
    if (x == std::string::npos) throw gx::BadArgument("has no 'x' between width and height");
    const int w = gx::CommandArgs::integer(text.substr(0, x), "width", 1, kLargestSide);
    const int h = gx::CommandArgs::integer(text.substr(x + 1), "height", 1, kLargestSide);
    return glm::ivec2(w, h);
  } catch (const gx::BadArgument& e) {
    if (why) *why = std::string(e.what()) + "; expected WIDTHxHEIGHT, e.g. 1920x1080";
    return std::nullopt;
  }
}

// An empty result means the game should go on; a value means the process should end with that
// code. Options not given leave their fields in o untouched, so the defaults in LaunchOptions
// stand.
std::optional<int> parseLaunchOptions(int argc, char** argv, LaunchOptions& o) {
  constexpr long long kMostFrames = 1'000'000'000'000LL;
  constexpr double kLongestRun = 1e9;
  CLI::App app{"Gravlox: a first-person open-world city sandbox"};
  app.add_flag("--headless", o.headless, "run without a window, sound or GPU, at a fixed frame time");
  app.add_option("--frames", o.frames, "stop after this many frames")->check(wholeIn(0, kMostFrames));
  app.add_option("--seconds", o.seconds, "stop after this many seconds of game time")
      ->check(numberIn(0.0, kLongestRun));
  // The upper bound is that of a signed 64-bit number, because the check parses into long long
  // although the field is unsigned.
  app.add_option("--seed", o.seed, "seed of the run's random source (0: from the clock)")
      ->check(wholeIn(0, std::numeric_limits<long long>::max()));
  app.add_option("--data-dir", o.dataDir, "folder for preferences, saves, logs (default: per-user folder)");
  app.add_option("--content-dir", o.contentDir, "folder of the game's shipped files (default: found by itself)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--script", o.script, "run console commands from this file on the game's timeline")
      ->check(CLI::ExistingFile);
  app.add_flag("--dump-state", o.dumpState, "print the game state as JSON at exit");
  app.add_option("--memory-mb", o.memoryMb, "pretend the device has this much memory")
      ->check(wholeIn(1, 1 << 24));
  app.add_option("--screen", o.screen, "pretend the screen is WxH pixels")
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            std::string why;
            // Only validates: the option keeps its text, and the size is parsed again when the
            // configuration is built.
            return parseScreenSize(s, &why) ? std::string() : why;
          },
          "WxH"));
  app.add_option("--frame-time", o.frameTime, "seconds per headless frame")->check(numberIn(0.0001, 1.0));
  app.add_option("--host", o.host, "the host app: desktop (in-game screens) or scripted (records calls)")
      ->check(CLI::IsMember({"desktop", "scripted"}));
  app.add_flag("--fullscreen", o.fullScreen, "start in full screen");
  app.add_flag("--gles", o.gles, "draw with OpenGL ES 3.0, as phones do, even where desktop OpenGL exists");
  app.add_option("--bot", o.botMinutes, "play the city by itself for this many minutes of game time (headless)")
      ->check(numberIn(0.0, 24.0 * 60.0));
  auto* record = app.add_option("--record", o.record, "write the run's inputs down into this file, to play it again");
  // A replay refuses the options that would compete with the recording as the source of input or
  // seed. Naming an option in excludes requires that it is already registered, so this one must
  // stay below --script, --bot and --seed.
  app.add_option("--replay", o.replay, "play a recording again (headless or in a window) and check it reaches the same state")
      ->check(CLI::ExistingFile)
      ->excludes(record)
      ->excludes("--script")
      ->excludes("--bot")
      ->excludes("--seed");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives here as a ParseError; exit prints the fitting text and
    // returns 0 for help, nonzero for a real error.
    return app.exit(e);
  }
  return std::nullopt;
}
