#pragma once

#include <filesystem>
#include <string_view>

namespace gx {

// Where the game's shipped files (sounds, data, pictures) are read from: $GRAVLOX_CONTENT
// when set, else the content folder of the source tree the game was built from.
std::filesystem::path contentFolder();
// A file under it, e.g. contentFile("sounds/shot_pistol.wav").
std::filesystem::path contentFile(std::string_view relative);

}  // namespace gx
