#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace gx {

// One sound that started, as tests and the console's state dump see it.
struct PlayRecord {
  std::string clip;
  std::string sourceName;
  Ref<Object> source;
  bool oneShot = false;
  bool loop = false;
  float volume = 1.f;
  float pitch = 1.f;  // the source's, times the mixer's
  double time = 0.0;  // game time when it started
};

}  // namespace gx
