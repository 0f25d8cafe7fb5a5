/*
 * Finds the game's content by trying a fixed order of folders: the override, the environment
 * variable, two places relative to the binary, then the compiled-in path. The list is rebuilt at
 * each lookup, so a folder that appears or a changed override counts from the next call. The
 * override and the set of files already reported missing are shared between threads under one
 * mutex.
 */
#include "engine/core/ContentFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace gx {

namespace {

struct Lookup {
  std::mutex mutex;
  std::filesystem::path override;
  std::set<std::string> reportedMissing;
};

// Never destroyed: sounds may still be looked up while statics are torn down.
Lookup& lookup() {
  static Lookup* const l = new Lookup;
  return *l;
}

std::filesystem::path binaryFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path stands for a failed read, and contentPlaces then leaves out both places that
  // depend on it.
  return ec ? std::filesystem::path() : exe.parent_path();
}

bool isFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

void setContentFolderOverride(const std::filesystem::path& folder) {
  Lookup& l = lookup();
  std::lock_guard lock(l.mutex);
  l.override = folder;
  // A new override changes where files are sought, so each missing file may be reported once more.
  l.reportedMissing.clear();
}

std::vector<ContentPlace> contentPlaces() {
  std::vector<ContentPlace> places;
  const auto offer = [&](std::filesystem::path folder, std::string origin) {
    // Candidates that are not existing folders are dropped without a message, an override
    // included.
    if (isFolder(folder)) places.push_back({std::move(folder), std::move(origin)});
  };
  {
    Lookup& l = lookup();
    std::lock_guard lock(l.mutex);
    offer(l.override, "--content-dir");
  }
  if (const char* env = std::getenv("GRAVLOX_CONTENT"); env && *env) offer(env, "GRAVLOX_CONTENT");
  if (const std::filesystem::path bin = binaryFolder(); !bin.empty()) {
    offer(bin / "content", "beside the binary");
    // For a binary in /opt/game/bin this gives /opt/game/share/gravlox/content.
    offer((bin / ".." / "share" / "gravlox" / "content").lexically_normal(), "installed");
  }
  offer(GX_CONTENT_DIR, "source tree");
  return places;
}

std::filesystem::path contentFolder() {
  const std::vector<ContentPlace> places = contentPlaces();
  return places.empty() ? std::filesystem::path(GX_CONTENT_DIR) : places.front().folder;
}

std::filesystem::path contentFile(std::string_view relative) {
  const std::vector<ContentPlace> places = contentPlaces();
  std::error_code ec;
  for (const ContentPlace& p : places) {
    const std::filesystem::path file = p.folder / relative;
    // The search goes file by file: an override folder holding only a few files hides just those,
    // and the rest come from later places.
    if (std::filesystem::exists(file, ec)) return file;
  }
  Lookup& l = lookup();
  bool first = false;
  {
    std::lock_guard lock(l.mutex);
    // emplace reports true only for the first insertion, so a file asked for every frame is logged
    // once; the lock is released before the logging.
    first = l.reportedMissing.emplace(relative).second;
  }
  if (first) {
    std::string looked;
    for (const ContentPlace& p : places) looked += fmt::format("{}{} ({})", looked.empty() ? "" : ", ", p.folder.string(), p.origin);
    if (looked.empty()) looked = "no content folder exists (set --content-dir or GRAVLOX_CONTENT)";
    Log::error(fmt::format("content file {} not found; looked in {}", relative, looked));
  }
  // Even after a miss the caller gets a path, under the first folder found or the compiled-in one,
  // and has to cope with the file not being there.
  return (places.empty() ? std::filesystem::path(GX_CONTENT_DIR) : places.front().folder) / relative;
}

}  // namespace gx
