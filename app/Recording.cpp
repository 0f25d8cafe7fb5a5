/*
 * Describes the device and host as options, starts the recorder with them and turns its error text
 * into an exception.
 */
#include "app/Recording.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/LaunchOptions.h"
#include "engine/core/Runtime.h"
#include "engine/core/RunRecorder.h"

std::unique_ptr<gx::RunRecorder> startRecording(gx::Runtime& rt, const LaunchOptions& o) {
  if (o.record.empty()) return nullptr;
  // What the device claimed to be decides layouts and quality; a replay claims the same.
  const gx::Device& d = rt.device();
  // RunReplay looks these keys up by name and falls back quietly when one is absent, so a renamed
  // key would change the replay without an error. Sizes must stay arrays of two integers.
  const nlohmann::json options = {{"memoryMb", d.memoryMb},
                                  {"screen", {d.screen.x, d.screen.y}},
                                  {"nativeResolution", {d.nativeResolution.x, d.nativeResolution.y}},
                                  {"fullScreenResolution", {d.fullScreenResolution.x, d.fullScreenResolution.y}},
                                  {"fullScreen", d.fullScreen},
                                  {"host", o.host}};
  std::string error;
  auto recorder = gx::RunRecorder::start(rt, o.record, options, &error);
  if (!recorder) throw std::runtime_error(error);
  return recorder;
}
