#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
  bool headless = false;
  std::optional<long> frames;
  std::optional<double> seconds;
  uint64_t seed = 0;
  std::string dataDir;
  std::string contentDir;
  std::string script;
  bool dumpState = false;
  std::optional<int> memoryMb;
  std::optional<std::string> screen;
  float frameTime = 1.f / 60.f;
  std::string host = "desktop";
  bool fullScreen = false;
  bool gles = false;
  std::optional<double> botMinutes;
  std::string record;  // write the run down into this file
  std::string replay;  // play this recording again
};

// "1920x1080" as a size; anything else (junk after it, sides out of range) is refused with why.
std::optional<glm::ivec2> parseScreenSize(const std::string& text, std::string* why = nullptr);

// Parses the command line; on a bad one prints why (or the help) and gives the exit code.
std::optional<int> parseLaunchOptions(int argc, char** argv, LaunchOptions& out);
