#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace gx::test {

// A loud 440 Hz mono tone of the given length, so a silent mix cannot pass for a quiet one.
inline std::shared_ptr<AudioClip> toneClip(const std::string& name, float seconds, int rate = 22050) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(20000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / rate));
  return std::make_shared<AudioClip>(name, rate, 1, std::move(s));
}

}  // namespace gx::test
