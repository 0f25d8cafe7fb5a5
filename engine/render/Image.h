#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace gx {

// RGBA pixels, 8 bits a channel, first row at the top like the files it comes from.
class Image {
 public:
  Image(glm::ivec2 size, glm::vec4 fill);
  Image(glm::ivec2 size, std::vector<uint8_t> rgba);

  // A PNG, JPEG, BMP or TGA file; a missing or damaged file is logged and gives null.
  static std::shared_ptr<Image> load(const std::filesystem::path& file);
  // The format follows the extension (.png, .jpg/.jpeg); written atomically. Logged on failure.
  bool save(const std::filesystem::path& file) const;

  glm::ivec2 size() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  glm::vec4 pixel(int x, int y) const;
  uint64_t id() const { return id_; }

 private:
  glm::ivec2 size_;
  std::vector<uint8_t> rgba_;
  uint64_t id_;
};

}  // namespace gx
