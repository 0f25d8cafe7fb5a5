// The city's data file damaged any way: the reader gives a config the generator can build
// from, with every number finite and in its range.
#include <cstddef>
#include <cstdint>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gx::Log::setEcho(false);
  const auto file = FuzzFolder::write("city.toml", {reinterpret_cast<const char*>(data), size});
  const gx::CityConfig config = gx::loadCityConfig(file);
  (void)gx::CityGenerator::generate(1, config);
  gx::Log::clearRecent();
  return 0;
}
