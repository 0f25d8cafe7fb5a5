// Writes every shader program of the renderer and the interface as the driver would get it, for the desktop
// (GLSL 3.30 core) and for phones (GLSL ES 3.00), so glslangValidator can check both without
// a GPU: a shader that only a phone's driver refuses is found at build time, not on a phone.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Shaders.h"
#include "engine/ui/OverlayShaders.h"

namespace {

bool write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "gravlox-shaders: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gravlox-shaders OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "gravlox-shaders: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  bool ok = true;
  std::vector<gx::shaders::ProgramSource> all(gx::shaders::programs().begin(), gx::shaders::programs().end());
  all.insert(all.end(), gx::overlay_shaders::programs().begin(), gx::overlay_shaders::programs().end());
  for (const gx::shaders::ProgramSource& program : all) {
    for (bool es : {false, true}) {
      std::string stem = std::string(program.name) + (es ? ".es" : ".core");
      std::replace(stem.begin(), stem.end(), ' ', '-');
      ok &= write(folder / (stem + ".vert"), gx::shaders::versioned(program.vertex, es));
      const std::string fragment = std::string(program.fragmentDefines) + std::string(program.fragment);
      ok &= write(folder / (stem + ".frag"), gx::shaders::versioned(fragment, es));
    }
  }
  return ok ? 0 : 1;
}
