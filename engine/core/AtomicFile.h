#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gx {

// Replaces path with bytes so that a crash or power cut at any moment leaves either the old
// file or the new one, never a half-written mix: the bytes go to a temporary file in the same
// folder, are synced to disk, then renamed over the target. Parent folders are created. On
// failure the old file is untouched, the temporary file is gone, and error (if given) says why.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Removes what writes cut short by a kill left behind in folder (temporary files of processes
// that are gone) and says how many.
int removeStaleTemporaryFiles(const std::filesystem::path& folder);

// The whole file as bytes; nothing if it is missing, not a regular file, or unreadable.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace gx
