#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTiles.h"

namespace gx {

// The baked tiles on disk, keyed by a hash of everything that went into the bake, and
// sealed with a hash of the file's own bytes so that a torn or altered file is noticed.
class NavMeshCache {
 public:
  enum class Outcome { Loaded, Missing, Stale, Damaged };

  explicit NavMeshCache(std::filesystem::path file) : file_(std::move(file)) {}

  static uint64_t key(const NavGeometry& geometry, const NavBuildSettings& settings);

  const std::filesystem::path& file() const { return file_; }
  // Fills out only on Loaded; on Damaged, why says what is wrong.
  Outcome read(uint64_t key, NavTiles& out, std::string* why = nullptr) const;
  // Atomically: a crash leaves the old cache or the new one.
  bool write(uint64_t key, const NavTiles& tiles, std::string* error = nullptr) const;

 private:
  std::filesystem::path file_;
};

}  // namespace gx
