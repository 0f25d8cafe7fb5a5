#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gx {

// The desktop's half of sharing a picture: check that the file holds what its name says,
// and copy it into a folder under a fresh name, never over another file.
class PictureShare {
 public:
  // ".jpg" for JPEG bytes, ".png" for PNG; nothing for anything else, or a name that lies.
  static std::optional<std::string> checkedExtension(const std::filesystem::path& file);
  // "Gravlox-20261226-041530.jpg", then "-2", "-3"… if taken; created exclusively.
  static std::optional<std::filesystem::path> copyUnique(const std::filesystem::path& file,
                                                         const std::filesystem::path& folder,
                                                         const std::string& extension);
};

}  // namespace gx
