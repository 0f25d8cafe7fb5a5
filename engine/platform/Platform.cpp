#include "engine/platform/Platform.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace gx {

bool Platform::openUrl(const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    Log::warn(fmt::format("open link \"{}\": only http and https links are opened", url));
    return false;
  }
  opened_.push_back(url);
  if (!launchLinks_) {
    Log::info(fmt::format("open link {} (not launched in this run)", url));
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::warn(fmt::format("open link {}: {}", url, SDL_GetError()));
    return false;
  }
  return true;
}

}  // namespace gx
