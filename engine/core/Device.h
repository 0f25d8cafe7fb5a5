#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace gx {

// What the device reports about itself. The platform fills it; headless runs and tests can
// claim to be any phone.
struct Device {
  int memoryMb = 4096;
  glm::ivec2 screen{1280, 720};
  // The display's own size, whatever mode it was last switched to: the resolution setting
  // scales from it, so a lowered resolution is not lowered again on the next start.
  glm::ivec2 nativeResolution{1280, 720};
  glm::ivec2 fullScreenResolution{1280, 720};
  bool fullScreen = false;
  // The way up the screen is locked to ("Portrait", "PortraitUpsideDown", "LandscapeLeft",
  // "LandscapeRight" or "AutoRotation"), and the ways it may turn to by itself.
  std::string orientation = "LandscapeLeft";
  struct Autorotate {
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
  } autorotate;
  int targetFrameRate = 60;
  int qualityLevel = 0;
  bool shadows = false;
  // The app is behind another or minimised: a phone may end it from there without warning.
  bool inBackground = false;
};

}  // namespace gx
