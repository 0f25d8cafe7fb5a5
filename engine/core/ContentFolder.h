#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// Where the game's shipped files (sounds, data) are read from. Each file is looked for in
// turn in: the folder given with --content-dir, $GRAVLOX_CONTENT, the "content" folder
// beside the binary, the installed share folder (PREFIX/share/gravlox/content for
// PREFIX/bin/gravlox), and last the content folder of the source tree it was built from.
// So a folder holding only a changed city.toml still finds every sound.

// Set once at start from the command line; empty clears it.
void setContentFolderOverride(const std::filesystem::path& folder);

// The folders above that exist, in the order they are searched, each with where it came from.
struct ContentPlace {
  std::filesystem::path folder;
  std::string origin;
};
std::vector<ContentPlace> contentPlaces();

// The first folder of the search (where a new file would be looked for first).
std::filesystem::path contentFolder();

// A file under the first folder that has it, e.g. contentFile("sounds/pistol.wav"). When no
// folder has it the path under the first folder comes back, so the caller's own "missing
// file" handling runs, and one error (once per file) names every place looked in.
std::filesystem::path contentFile(std::string_view relative);

}  // namespace gx
