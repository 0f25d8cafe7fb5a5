/*
 * Holds pictures as tightly packed RGBA bytes and moves them to and from files through the stb
 * libraries. Loading decodes into a temporary buffer that is copied into the new picture; saving
 * encodes into memory first and passes the finished bytes to writeFileAtomically. Both
 * constructors draw a fresh id from one atomic counter, which the texture cache uses as its key.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <glm/common.hpp>
#include <cmath>
#include <fmt/format.h>
#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace gx {

namespace {
uint64_t nextId() {
  static std::atomic<uint64_t> counter{1};
  return counter++;
}

std::string lowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // std::tolower needs a value in unsigned char's range; a negative char would be undefined
  // behaviour.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

Image::Image(glm::ivec2 size, glm::vec4 fill) : size_(glm::max(size, glm::ivec2(0))), id_(nextId()) {
  // Clamping first keeps the cast within a byte; 0.5 becomes 127.5, which lround takes to 128.
  const uint8_t texel[4] = {
      static_cast<uint8_t>(std::lround(std::clamp(fill.r, 0.f, 1.f) * 255.f)),
      static_cast<uint8_t>(std::lround(std::clamp(fill.g, 0.f, 1.f) * 255.f)),
      static_cast<uint8_t>(std::lround(std::clamp(fill.b, 0.f, 1.f) * 255.f)),
      static_cast<uint8_t>(std::lround(std::clamp(fill.a, 0.f, 1.f) * 255.f))};
  rgba_.resize(static_cast<size_t>(size_.x) * size_.y * 4);
  for (size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = texel[i % 4];
}

Image::Image(glm::ivec2 size, std::vector<uint8_t> rgba) : size_(size), rgba_(std::move(rgba)), id_(nextId()) {
  // A buffer of the wrong length is cut or padded with zeros, so pixel() can index by size_ alone.
  rgba_.resize(static_cast<size_t>(size_.x) * size_.y * 4, 0);
}

std::shared_ptr<Image> Image::load(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand the file to RGBA, whatever channel count it stores.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::error(fmt::format("image {}: cannot read it ({})", file.string(), stbi_failure_reason()));
    return nullptr;
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return std::make_shared<Image>(glm::ivec2(w, h), std::move(pixels));
}

bool Image::save(const std::filesystem::path& file) const {
  const std::string ext = lowerExtension(file);
  std::string bytes;
  int ok = 0;
  if (size_.x <= 0 || size_.y <= 0) {
    Log::error(fmt::format("image {}: nothing to write, the picture is empty", file.string()));
    return false;
  }
  if (ext == ".png") {
    ok = stbi_write_png_to_func(appendBytes, &bytes, size_.x, size_.y, 4, rgba_.data(), size_.x * 4);
  } else if (ext == ".jpg" || ext == ".jpeg") {
    ok = stbi_write_jpg_to_func(appendBytes, &bytes, size_.x, size_.y, 4, rgba_.data(), 90);
  } else {
    Log::error(fmt::format("image {}: unknown picture format \"{}\" (use .png or .jpg)", file.string(), ext));
    return false;
  }
  std::string error;
  if (!ok || !writeFileAtomically(file, bytes, &error)) {
    Log::error(fmt::format("image {}: not written ({})", file.string(), ok ? error : "encoder failed"));
    return false;
  }
  return true;
}

glm::vec4 Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return glm::vec4(0.f);
  // Rows follow one another without gaps: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) *
  // 4 = 36.
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * size_.x + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

}  // namespace gx
