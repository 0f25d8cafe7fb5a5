#include "engine/core/ContentFolder.h"

#include <cstdlib>

namespace gx {

std::filesystem::path contentFolder() {
  if (const char* env = std::getenv("GRAVLOX_CONTENT"); env && *env) return env;
  return GX_CONTENT_DIR;
}

std::filesystem::path contentFile(std::string_view relative) { return contentFolder() / relative; }

}  // namespace gx
