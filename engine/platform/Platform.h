#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace gx {

// The device services the game calls that are neither window nor input: opening an
// external link (the studio's pages from the menu) and sharing a picture (the selfie).
// Only http and https links leave the game; anything else is refused with a log line.
// Headless, links are only recorded.
class Platform : public System {
 public:
  struct Shared {
    std::filesystem::path file;  // where the shared copy now is
    std::string text;
  };

  // `picturesFolder` is where shared pictures go; empty: the user's pictures folder, found
  // when the first picture is shared.
  explicit Platform(bool launchLinks, std::filesystem::path picturesFolder = {})
      : launchLinks_(launchLinks), picturesFolder_(std::move(picturesFolder)) {}

  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return opened_; }

  // On a desktop, sharing a picture keeps a copy of it in the user's pictures folder under
  // a name no other file has, and says where: the file given is the game's own and stays
  // private. A file that is not the picture its name says (JPEG or PNG) is refused.
  // The text goes with the picture, followed directly by the link.
  std::optional<std::filesystem::path> sharePicture(const std::filesystem::path& file, const std::string& text,
                                                    const std::string& link);
  const std::vector<Shared>& shared() const { return shared_; }

 private:
  std::optional<std::filesystem::path> picturesFolder();

  bool launchLinks_;
  std::filesystem::path picturesFolder_;
  std::vector<std::string> opened_;
  std::vector<Shared> shared_;
};

}  // namespace gx
