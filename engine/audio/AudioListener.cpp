/*
 * Registers the listener while it is enabled; disabling clears system_, so the destructor doesn't
 * make the system forget it twice.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace gx {

AudioListener::~AudioListener() {
  if (system_) system_->forget(*this);
}

void AudioListener::onEnable() {
  system_ = runtime().system<AudioSystem>();
  if (system_) system_->addListener(*this);
}

void AudioListener::onDisable() {
  if (system_) system_->forget(*this);
  system_ = nullptr;
}

}  // namespace gx
