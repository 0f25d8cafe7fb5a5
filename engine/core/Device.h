#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace gx {

// What the device reports about itself. The platform fills it; headless runs and tests can
// claim to be any phone.
struct Device {
  int memoryMb = 4096;
  glm::ivec2 screen{1280, 720};
  glm::ivec2 fullScreenResolution{1280, 720};
  bool fullScreen = false;
  std::string orientation = "LandscapeLeft";
  int targetFrameRate = 60;
  int qualityLevel = 0;
  bool shadows = false;
};

}  // namespace gx
