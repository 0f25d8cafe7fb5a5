#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace gx {

namespace {
// Beyond this a sound is a click or a rumble; the mixer we copy keeps pitch in this range too.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.f;
}  // namespace

AudioMixer::AudioMixer() { expose(kPitch, 1.f); }

void AudioMixer::expose(const std::string& name, float initial) {
  params_[name] = initial;
  if (name == kPitch) pitch_ = std::clamp(initial, kMinPitch, kMaxPitch);
}

bool AudioMixer::setFloat(std::string_view name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    Log::warn(fmt::format("the audio mixer has no parameter \"{}\"; nothing changes", name));
    return false;
  }
  if (!std::isfinite(value)) {
    Log::warn(fmt::format("audio mixer parameter \"{}\" cannot be set to {}; it stays {}", name, value, it->second));
    return false;
  }
  it->second = value;
  if (name == kPitch) pitch_ = std::clamp(value, kMinPitch, kMaxPitch);
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& value) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  value = it->second;
  return true;
}

}  // namespace gx
