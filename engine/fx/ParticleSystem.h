#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleSettings.h"
#include "engine/render/Billboard.h"

namespace gx {

class FxSystem;

// A particle effect on an object, simulated on the CPU each frame on game time (it freezes
// with the game and slows with slow motion).
class ParticleSystem : public Component {
 public:
  ParticleSettings settings;

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}
  // A copy takes the settings; it starts with no particles and plays when it comes on.
  ParticleSystem(const ParticleSystem& other) : Component(other), settings(other.settings) {}
  ~ParticleSystem() override;

  // Starts the emission cycle over; particles already out live on.
  void play();
  // Stops emitting; with `clear` the particles vanish too.
  void stop(bool clear = false);
  // From play until stop; a one-shot also ends once its cycle is over and its last particle
  // has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  float emissionRate() const { return settings.emissionRate; }
  void setEmissionRate(float perSecond);
  // Lets out `count` particles at once, playing or not (while switched on).
  void emit(int count);

  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class FxSystem;
  void simulate(float dt);
  void collect(std::vector<Billboard>& out) const;
  void spawn();
  void finishIfDone();

  std::vector<Particle> particles_;
  FxSystem* system_ = nullptr;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.f;
  double emissionDebt_ = 0.0;
};

}  // namespace gx
