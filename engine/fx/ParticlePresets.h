#pragma once

#include "engine/fx/ParticleSettings.h"

namespace gx {

// The effects the game's scenes put on their templates, tuned to read at phone size.
// Each gives settings to hand to a ParticleSystem; the scene may adjust them further.
class ParticlePresets {
 public:
  static ParticleSettings hitSparks();
  static ParticleSettings blood();
  static ParticleSettings explosion();
  static ParticleSettings smoke();
  static ParticleSettings fenceSplinters();
  static ParticleSettings musicNotes();
  static ParticleSettings carSpawnSparkle();
  static ParticleSettings tyreSmoke();
  static ParticleSettings muzzleFlash();
};

}  // namespace gx
