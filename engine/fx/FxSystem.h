#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "engine/render/Billboard.h"

namespace gx {

class Image;
class ParticleSystem;
class Runtime;

// Steps every switched-on particle effect on game time and hands their particles to the
// renderer as camera-facing sprites. Headless, the null renderer takes them and draws nothing,
// so effects behave the same in tests.
class FxSystem : public System {
 public:
  explicit FxSystem(Runtime& runtime);
  ~FxSystem() override;

  void animate(float dt) override;
  void draw() override;

  size_t systemCount() const { return systems_.size(); }
  Random& random() { return random_; }
  size_t particleCount() const;
  nlohmann::json state() const;

 private:
  friend class ParticleSystem;
  void add(ParticleSystem& system);
  void forget(ParticleSystem& system);

  Runtime& runtime_;
  // Effects draw from their own stream, seeded from the run's: whether a spark flies never
  // changes what the game's rules roll next, and a run still replays exactly.
  Random random_;
  std::vector<ParticleSystem*> systems_;
  std::vector<Billboard> scratch_;
  std::shared_ptr<Image> sprite_;
};

}  // namespace gx
