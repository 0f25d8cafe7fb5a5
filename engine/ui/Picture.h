#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace gx {

// RGBA pixels for interface images, top row first. Pictures are shared between images and
// never change once made, so the drawing side can upload each one once.
class Picture {
 public:
  // Null, with a logged error, when the file is missing or is not an image.
  static std::shared_ptr<const Picture> load(const std::filesystem::path& file);
  // Null, with a logged error, when the pixel count does not match the size.
  static std::shared_ptr<const Picture> fromPixels(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgba() const { return rgba_; }
  // Unique for the run, unlike the address, which a later picture may reuse.
  uint64_t serial() const { return serial_; }

 private:
  Picture(int width, int height, std::vector<uint8_t> rgba);

  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
  uint64_t serial_;
};

}  // namespace gx
