/*
 * Makes pictures from a file or from pixels in memory; both ways end in the private constructor,
 * which stamps the serial.
 */
#include "engine/ui/Picture.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <atomic>

#include "engine/core/Log.h"

namespace gx {

namespace {
// Atomic, so pictures made on different threads still get different serials.
std::atomic<uint64_t> gNextSerial{1};
}

Picture::Picture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), serial_(gNextSerial++) {}

std::shared_ptr<const Picture> Picture::load(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not used.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::error(fmt::format("picture {}: cannot read it ({})", file.string(), stbi_failure_reason()));
    return nullptr;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return std::shared_ptr<const Picture>(new Picture(w, h, std::move(rgba)));
}

std::shared_ptr<const Picture> Picture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
  // The sign is tested first because a negative size cast to size_t would become huge.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::error(fmt::format("picture of {}x{} with {} bytes: the size and the pixels disagree", width, height,
                           rgba.size()));
    return nullptr;
  }
  return std::shared_ptr<const Picture>(new Picture(width, height, std::move(rgba)));
}

}  // namespace gx
