/*
 * Runs one effect: it gives birth to particles, moves and ages them, and turns them into
 * billboards. Switching on registers it with the FxSystem, which then calls simulate and collect;
 * switching off clears it and takes it off the list. play() just resets the cycle, and particles
 * appear in the next simulate, which moves the old ones first and then emits. Timed bursts and the
 * steady rate both go through emit, which enforces the particle cap, to spawn, which needs system_
 * for its random stream.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/fx/FxSystem.h"

namespace gx {

namespace {
constexpr float kGravity = 9.81f;
// Rates times frame lengths do not add up to whole numbers in floats; without this slack a
// rate of 10 per second gives 9 particles after one second.
constexpr double kWholeSlack = 1e-4;

float pick(Random& random, glm::vec2 range) { return random.range(range.x, range.y); }
}  // namespace

ParticleSystem::~ParticleSystem() {
  if (system_) system_->forget(*this);
}

void ParticleSystem::onEnable() {
  system_ = runtime().system<FxSystem>();
  if (system_) system_->add(*this);
  if (settings.playOnEnable) play();
}

void ParticleSystem::onDisable() {
  stop(true);
  if (system_) system_->forget(*this);
  system_ = nullptr;
}

void ParticleSystem::play() {
  playing_ = true;
  emitting_ = true;
  // Back at 0, the cycle's first window includes bursts set at time 0, so they fire again on the
  // next step.
  cycleTime_ = 0.f;
  emissionDebt_ = 0.0;
}

void ParticleSystem::stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::setEmissionRate(float perSecond) {
  // NaN compares false with everything, so the sign test alone would let it through.
  if (!std::isfinite(perSecond) || perSecond < 0.f) {
    Log::warn(fmt::format("effect on \"{}\": emission rate {} is not a rate; it stays {}", object().name(),
                          perSecond, settings.emissionRate));
    return;
  }
  settings.emissionRate = perSecond;
}

void ParticleSystem::emit(int count) {
  if (!system_) return;  // switched off: nothing to show them
  // The cap is checked before each birth: with 495 alive and a cap of 500, emit(30) adds 5. A
  // negative cap counts as 0.
  for (int i = 0; i < count && particles_.size() < static_cast<size_t>(std::max(0, settings.maxParticles)); ++i)
    spawn();
}

void ParticleSystem::spawn() {
  Random& random = system_->random();
  glm::vec3 position(0.f);
  glm::vec3 direction(0.f, 0.f, 1.f);
  switch (settings.shape) {
    case EmitShape::Point:
      break;
    case EmitShape::Sphere:
      direction = random.onUnitSphere();
      // The cube root spreads births evenly through the volume: a draw of 0.125 lands at half the
      // radius, and that inner ball holds an eighth of the volume.
      position = direction * (settings.radius * std::cbrt(random.value()));
      break;
    case EmitShape::Cone: {
      const glm::vec2 d = random.insideUnitCircle();
      // The clamp stays short of 90 degrees, where the tangent runs off to infinity. The same disc
      // point sets both place and tilt, so particles born at the rim lean out the most.
      const float spread = std::tan(glm::radians(std::clamp(settings.coneAngle, 0.f, 89.f)));
      direction = glm::normalize(glm::vec3(d * spread, 1.f));
      position = glm::vec3(d * settings.radius, 0.f);
      break;
    }
  }
  Particle p;
  // collect divides by the lifetime, so it must not be 0.
  p.lifetime = std::max(0.001f, pick(random, settings.lifetime));
  p.size = pick(random, settings.size);
  p.rotation = random.range(0.f, 360.f);
  const float speed = pick(random, settings.speed);
  if (settings.space == SimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.transformPoint(position);
    const glm::vec3 worldDirection = t.transformDirection(direction);
    // Rescaling to unit length keeps the speed in metres per second whatever the transform does to
    // the length; a direction squashed to zero gives a still particle instead of NaN.
    const float length = glm::length(worldDirection);
    p.velocity = length > 0.f ? worldDirection / length * speed : glm::vec3(0.f);
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.f) return;
  glm::vec3 gravity(0.f, -kGravity * settings.gravity, 0.f);
  // Local particles live in the effect's axes, so world-down is turned into them; otherwise they
  // would fall sideways on a tilted object.
  if (settings.space == SimulationSpace::Local) gravity = transform().inverseTransformDirection(gravity);
  // With drag 2 and a step of 0.1 s, 0.8 of the velocity is kept. A step over 0.5 s would make
  // this negative and send particles backwards, hence the floor.
  const float keep = std::max(0.f, 1.f - settings.drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so removal is cheap but order is not kept. The index
      // stays put because the one moved in has not been stepped yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }

  if (emitting_) {
    const float duration = std::max(0.001f, settings.duration);
    const float from = cycleTime_;
    cycleTime_ += dt;
    for (const ParticleBurst& b : settings.bursts) {
      // The window includes its start and leaves out its end, so steps that meet at a burst's time
      // do not both fire it.
      if (b.time >= from && b.time < cycleTime_) emit(b.count);
    }
    emissionDebt_ += static_cast<double>(settings.emissionRate) * static_cast<double>(dt);
    // The fraction is carried over: 25 per second at 0.1 s steps owes 2.5, lets out 2, then 3 on
    // the next step.
    const double whole = std::floor(emissionDebt_ + kWholeSlack);
    emissionDebt_ = std::max(0.0, emissionDebt_ - whole);
    emit(static_cast<int>(whole));
    if (cycleTime_ >= duration) {
      if (settings.looping) {
        // The overshoot is kept so the rhythm does not drift: 1.05 s into a 1 s cycle becomes
        // 0.05. Bursts before that point fire here, as the next window starts after them.
        cycleTime_ = std::fmod(cycleTime_, duration);
        for (const ParticleBurst& b : settings.bursts) {
          if (b.time < cycleTime_) emit(b.count);
        }
      } else {
        emitting_ = false;
      }
    }
  }
  finishIfDone();
}

void ParticleSystem::finishIfDone() {
  // Dropping playing_ means the object is destroyed once. Particles let out by emit() while not
  // playing die without removing it.
  if (!playing_ || emitting_ || !particles_.empty()) return;
  playing_ = false;
  if (settings.removeWhenFinished) object().world().destroy(object());
}

void ParticleSystem::collect(std::vector<Billboard>& out) const {
  const bool local = settings.space == SimulationSpace::Local;
  const Transform& t = transform();
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    Billboard b;
    b.position = local ? t.transformPoint(p.position) : p.position;
    // A size of 0.2 with sizeAtEnd 3 is 0.4 at half life.
    b.size = p.size * (1.f + (settings.sizeAtEnd - 1.f) * life);
    b.colour = settings.colour * (glm::vec4(1.f) + (settings.colourAtEnd - glm::vec4(1.f)) * life);
    b.rotation = p.rotation;
    out.push_back(b);
  }
}

}  // namespace gx
