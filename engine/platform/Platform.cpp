/*
 * Opens web links and saves shared pictures, keeping a list of each. openUrl checks the scheme,
 * records the link and launches it only if launching is on. sharePicture checks the file, finds
 * the folder, copies and records, and stops at the first step that fails, so its list holds only
 * copies that were written.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/PictureShare.h"
#include "engine/platform/PicturesFolder.h"

namespace gx {

bool Platform::openUrl(const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    Log::warn(fmt::format("open link \"{}\": only http and https links are opened", url));
    return false;
  }
  // Recorded before the launch, so a link that then fails to open is listed as well.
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

std::optional<std::filesystem::path> Platform::picturesFolder() {
  if (!picturesFolder_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(picturesFolder_, ec);
    if (std::filesystem::is_directory(picturesFolder_, ec)) return picturesFolder_;
    Log::warn(fmt::format("share picture: {} is not a folder", picturesFolder_.string()));
    return std::nullopt;
  }
  auto found = PicturesFolder::resolve(PicturesFolder::fromEnvironment());
  // A folder once found is kept, so the helper is not run again and later calls take the branch
  // above, which remakes the folder if it has gone. A failed search is not kept, and the next
  // share looks again.
  if (found) picturesFolder_ = *found;
  return found;
}

std::optional<std::filesystem::path> Platform::sharePicture(const std::filesystem::path& file,
                                                            const std::string& text, const std::string& link) {
  const auto extension = PictureShare::checkedExtension(file);
  if (!extension) {
    Log::warn(fmt::format("share picture: {} is not the JPEG or PNG picture its name says; nothing shared",
                          file.filename().string()));
    return std::nullopt;
  }
  const auto folder = picturesFolder();
  if (!folder) {
    Log::warn("share picture: there is no pictures folder to keep it in; nothing shared");
    return std::nullopt;
  }
  auto copy = PictureShare::copyUnique(file, *folder, *extension);
  if (!copy) return std::nullopt;
  shared_.push_back({*copy, text + link});
  Log::info(fmt::format("shared picture saved as {}", copy->string()));
  return copy;
}

}  // namespace gx
