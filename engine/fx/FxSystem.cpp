/*
 * Steps a shared list of particle effects and, at draw time, gathers all their particles into one
 * batch of billboards. The list holds plain pointers it does not own: an effect enters through add
 * when it is switched on and leaves through forget when it is switched off or destroyed. The
 * listed effects share one random stream and one generated sprite.
 */
#include "engine/fx/FxSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace gx {

namespace {
// A soft round dot: square sprites read as confetti, not sparks or smoke.
std::shared_ptr<Image> softDot() {
  constexpr int kSide = 32;
  std::vector<uint8_t> rgba(kSide * kSide * 4, 255);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.f - 1.f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.f - 1.f;
      // Squaring the falloff softens the rim: halfway out it is 0.5, so alpha is 255 * 0.25,
      // rounded to 64. The corners lie beyond distance 1 and clamp to 0.
      const float fall = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      rgba[static_cast<size_t>((y * kSide + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(255.f * fall * fall));
    }
  }
  return std::make_shared<Image>(glm::ivec2(kSide), std::move(rgba));
}
}  // namespace

FxSystem::FxSystem(Runtime& runtime)
    : runtime_(runtime), random_(runtime.random().seed() ^ 0x9e3779b97f4a7c15ull), sprite_(softDot()) {
  runtime_.console().addState("fx", [this] { return state(); });
}

FxSystem::~FxSystem() {
  // Effects may outlive this system; with the pointer cleared, their destructors do not call
  // forget on a dead object.
  for (ParticleSystem* s : systems_) s->system_ = nullptr;
}

void FxSystem::add(ParticleSystem& system) {
  // An effect listed twice would age and be drawn twice per frame.
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void FxSystem::forget(ParticleSystem& system) { std::erase(systems_, &system); }

void FxSystem::animate(float dt) {
  // A finished copy that removes itself goes only at the frame's end, so the list holds still.
  for (ParticleSystem* s : systems_) s->simulate(dt);
}

void FxSystem::draw() {
  Renderer* renderer = runtime_.system<Renderer>();
  if (!renderer) return;
  scratch_.clear();
  for (const ParticleSystem* s : systems_) s->collect(scratch_);
  renderer->submitBillboards(scratch_, sprite_);
}

size_t FxSystem::particleCount() const {
  size_t n = 0;
  for (const ParticleSystem* s : systems_) n += s->particleCount();
  return n;
}

nlohmann::json FxSystem::state() const {
  size_t playing = 0;
  for (const ParticleSystem* s : systems_) playing += s->isPlaying() ? 1 : 0;
  return {{"systems", systems_.size()}, {"playing", playing}, {"particles", particleCount()}};
}

}  // namespace gx
