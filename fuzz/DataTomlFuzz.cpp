// Every TOML file the game reads goes through one reader; this target hits it with nothing
// around it, thousands of times faster than the targets that build a city or an armoury from
// what it reads, so the input that trips the library is found within the run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DataToml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto root = gx::DataToml::parse({reinterpret_cast<const char*>(data), size}, "fuzz.toml", error);
  if (!root && error.empty()) __builtin_trap();  // a refusal must say why
  return 0;
}
