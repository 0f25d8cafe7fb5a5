#pragma once

#include <filesystem>
#include <string_view>

namespace gx {

// The folder that holds everything the game stores for the player: preferences, saves,
// analytics, the log.
class DataFolder {
 public:
  // $XDG_DATA_HOME/gravlox, else $HOME/.local/share/gravlox, else ./gravlox-data.
  static std::filesystem::path defaultPath();

  // Creates the folder; a failure is logged, and writes into it will then fail and log too.
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // root / name. Save-file names are written "/GunSave.zarnu", so one leading '/' is dropped.
  // A name that would land outside the root is refused with a warning and the file is put in
  // the root under its last name part instead.
  std::filesystem::path file(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace gx
