#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gx {

// Where the desktop keeps the user's pictures: what `xdg-user-dir PICTURES` names, else
// ~/Pictures. The helper's answer is only a hint: it is used when it is an absolute path
// to a folder (made if missing) other than the home folder itself, which is what the helper
// says when no pictures folder is configured.
class PicturesFolder {
 public:
  struct Sources {
    std::filesystem::path home;
    // Run with a fixed argument list, found on PATH; never through a shell.
    std::string program = "xdg-user-dir";
  };

  // The folder, made if needed; nothing when neither source gives a usable one.
  static std::optional<std::filesystem::path> resolve(const Sources& sources);
  // Sources from this process's environment ($HOME).
  static Sources fromEnvironment();
  // What the helper printed, first line only; nothing if it could not run, failed or said
  // something that is not a usable absolute path.
  static std::optional<std::filesystem::path> askHelper(const std::string& program);
};

}  // namespace gx
