#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A folder of the fuzzing process's own, so readers that take a path get the input as a file.
class FuzzFolder {
 public:
  static const std::filesystem::path& path() {
    static const std::filesystem::path folder = [] {
      auto p = std::filesystem::temp_directory_path() / ("gravlox-fuzz-" + std::to_string(::getpid()));
      std::filesystem::create_directories(p);
      return p;
    }();
    return folder;
  }
  static std::filesystem::path write(const std::string& name, std::string_view bytes) {
    const std::filesystem::path file = path() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
};
