/*
 * Settles where the player's data folder lies, makes it, and turns file names into paths inside
 * it. The constructor creates the root and sweeps out temporary files left there by interrupted
 * writes. After that file() only joins names to the root, without checking that anything exists
 * under it.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace gx {

namespace {

constexpr std::string_view kFallbackName = "unnamed";

// An empty variable counts as unset: HOME="" would otherwise give the relative path
// ".local/share/gravlox".
const char* nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Needs a lexically normalised path, where any ".." that cannot be cancelled stands first, so one
// look at the front is enough: "a/../../b" becomes "../b" and is refused, "a/../b" becomes "b" and
// passes. A bare "." is the root itself, not a file in it.
bool escapesRoot(const std::filesystem::path& normal) {
  if (normal.empty() || normal.is_absolute() || normal.has_root_name()) return true;
  if (normal == ".") return true;
  return *normal.begin() == "..";
}

}  // namespace

std::filesystem::path DataFolder::defaultPath() {
  // Relative XDG values are to be ignored: they would move with the working folder.
  if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) {
    const std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "gravlox";
  }
  if (const char* home = nonEmptyEnv("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "gravlox";
  }
  return std::filesystem::path(".") / "gravlox-data";
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  if (ec) {
    Log::error(fmt::format("data folder {}: cannot create it: {}", root_.string(), ec.message()));
    return;
  }
  if (const int stale = removeStaleTemporaryFiles(root_); stale > 0)
    Log::info(fmt::format("data folder {}: removed {} temporary file(s) left by an interrupted write", root_.string(), stale));
}

std::filesystem::path DataFolder::file(std::string_view name) const {
  std::string_view stripped = name;
  // Joining a path that starts with '/' would replace the root altogether. Only one slash goes, so
  // "//x" is still absolute, is refused below and ends up as root/x.
  if (!stripped.empty() && stripped.front() == '/') stripped.remove_prefix(1);

  const bool hasNul = stripped.find('\0') != std::string_view::npos;
  std::string text(stripped);
  if (hasNul) std::erase(text, '\0');
  const std::filesystem::path normal = std::filesystem::path(text).lexically_normal();
  if (!hasNul && !escapesRoot(normal)) return root_ / normal;

  // "../../x.toml" keeps "x.toml"; an empty name or ".." has no usable last part and becomes
  // "unnamed".
  std::filesystem::path base = normal.filename();
  if (base.empty() || base == "." || base == "..") base = kFallbackName;
  Log::warn(fmt::format("data folder: refused file name '{}' ({}); using '{}'", text,
                        hasNul ? "it holds a NUL byte" : "it would leave " + root_.string(),
                        base.string()));
  return root_ / base;
}

}  // namespace gx
