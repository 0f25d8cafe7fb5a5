/*
 * Gives game code one place to play a sound: the Play methods all end in PlayGlobalAudio, which
 * uses the source in aud. Creation registers the manager in Instance, and destruction clears that
 * only if it is still the registered one.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class AudioClip;
class AudioSource;
}  // namespace gx

// The scene's sound clips by role, and one shared source any role plays a clip once on.
class AudioManager : public gx::Component {
 public:
  using Clip = std::shared_ptr<gx::AudioClip>;

  static inline gx::Ref<AudioManager> Instance;

  Clip grenadeSound, slap, punch, woosh, DigiButton, shoot, wasted, hiThere, happySong, shockSound, runMusic,
      cash, orderSound, shutter, tick, rocketLaunch, throwSound, blip, Dun, cycleJump, door;
  // Pools for a random pick; an empty pool yields a null clip, which PlayGlobalAudio logs and
  // skips.
  std::vector<Clip> manScream, fearSounds, carManHits, collisionHits;
  gx::Ref<gx::AudioSource> aud;

  void onCreate() override;
  void onDestroy() override;

  void PlayGlobalAudio(const Clip& clip);
  void PlayGrenadeSound() { PlayGlobalAudio(grenadeSound); }
  void PlayRandomCarAHit() { PlayGlobalAudio(GetRandomFromArray(carManHits)); }
  Clip GetRandomScream() { return GetRandomFromArray(manScream); }
  Clip GetRandomFromArray(const std::vector<Clip>& clips);
};
