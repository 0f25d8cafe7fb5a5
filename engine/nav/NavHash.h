#pragma once

#include <cstdint>
#include <string_view>

namespace gx {

// A fast 64-bit running hash: the key of the nav mesh cache and the check that a cache file
// came back as it was written. Not for security, only for telling data apart.
class NavHash {
 public:
  void add(const void* data, size_t size);
  void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
  template <class T>
  void addValue(const T& value) {
    add(&value, sizeof value);
  }
  uint64_t value() const;

 private:
  void mix(uint64_t word);

  uint64_t state_ = 0x9e3779b97f4a7c15ull;
  uint64_t length_ = 0;
};

}  // namespace gx
