// The preferences file as anyone could leave it: whatever it holds, loading gives a store
// that answers, prints as JSON and saves.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gx::Log::setEcho(false);
  std::filesystem::remove_all(FuzzFolder::path() / "prefs");
  std::filesystem::create_directories(FuzzFolder::path() / "prefs");
  const auto file = FuzzFolder::write("prefs/prefs.json", {reinterpret_cast<const char*>(data), size});
  {
    gx::Prefs prefs(file);
    (void)prefs.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    prefs.getInt("QT");
    prefs.getString("SNS");
    prefs.setInt("QT", 7);
  }
  // What it saved must load cleanly.
  gx::Prefs again(file);
  if (again.getInt("QT") != 7) __builtin_trap();
  (void)gx::Log::recent();
  return 0;
}
