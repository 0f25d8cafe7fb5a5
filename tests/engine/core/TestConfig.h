#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/core/Runtime.h"

namespace gx::test {

// How every test's runtime starts: on a data folder of the test's own, from a fixed seed
// (never the clock's), logging to the console and any capture but never to a file.
inline RuntimeConfig testConfig(const std::filesystem::path& dataDir, uint64_t seed = 1) {
  RuntimeConfig c;
  c.dataDir = dataDir;
  c.seed = seed;
  c.logToFile = false;
  return c;
}

}  // namespace gx::test
