#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace gx {

class Image;

// GPU copies of pictures (mipmapped, repeating), plus a white one for "no picture".
class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  unsigned get(const std::shared_ptr<const Image>& image);
  void collect();

 private:
  struct Entry {
    std::weak_ptr<const Image> image;
    unsigned texture = 0;
  };
  unsigned upload(const Image& image);
  unsigned white_ = 0;
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace gx
