/*
 * Builds ready-made settings for the game's effects, one function per effect. Most start from
 * oneShot, a single cycle that waits for play(), while the smoke ones loop. The values are read
 * later by ParticleSystem, which picks lifetime, speed and size from their ranges for each
 * particle and multiplies colour and size towards their end values. What a preset leaves out keeps
 * the default in ParticleSettings, such as world space and a cap of 500 particles.
 */
#include "engine/fx/ParticlePresets.h"

namespace gx {

namespace {
// Played where something happens, once.
ParticleSettings oneShot(float duration) {
  // The result does not remove its object when finished; a scene that wants that sets
  // removeWhenFinished itself.
  ParticleSettings s;
  s.duration = duration;
  s.looping = false;
  s.playOnEnable = false;
  return s;
}
}  // namespace

ParticleSettings ParticlePresets::hitSparks() {
  ParticleSettings s = oneShot(0.1f);
  // With no emission rate set, the first step of the cycle lets out all 14 sparks and nothing
  // follows.
  s.bursts = {{0.f, 14}};
  s.shape = EmitShape::Sphere;
  s.radius = 0.05f;
  s.lifetime = {0.15f, 0.35f};
  s.speed = {3.f, 7.f};
  s.size = {0.03f, 0.06f};
  s.colour = {1.f, 0.85f, 0.4f, 1.f};
  s.colourAtEnd = {1.f, 0.4f, 0.1f, 0.f};
  s.sizeAtEnd = 0.3f;
  s.gravity = 1.f;
  return s;
}

ParticleSettings ParticlePresets::blood() {
  ParticleSettings s = oneShot(0.15f);
  s.bursts = {{0.f, 24}};
  s.shape = EmitShape::Sphere;
  s.radius = 0.1f;
  s.lifetime = {0.4f, 0.8f};
  s.speed = {1.f, 3.5f};
  s.size = {0.05f, 0.12f};
  s.colour = {0.55f, 0.02f, 0.02f, 1.f};
  // This multiplies the birth colour, it does not replace it: red ends at 0.55 * 0.6 = 0.33 while
  // alpha fades to 0.
  s.colourAtEnd = {0.6f, 0.6f, 0.6f, 0.f};
  s.gravity = 1.f;
  return s;
}

ParticleSettings ParticlePresets::explosion() {
  ParticleSettings s = oneShot(0.5f);
  // A flash of fire at once, then smoke welling up while the fire burns out.
  s.bursts = {{0.f, 60}, {0.1f, 30}};
  // Over the 0.5 s cycle this adds about 20 particles to the 90 from the bursts.
  s.emissionRate = 40.f;
  s.shape = EmitShape::Sphere;
  s.radius = 1.f;
  s.lifetime = {0.8f, 1.8f};
  s.speed = {2.f, 9.f};
  s.size = {0.8f, 1.6f};
  s.colour = {1.f, 0.65f, 0.2f, 1.f};
  s.colourAtEnd = {0.2f, 0.18f, 0.16f, 0.f};
  s.sizeAtEnd = 2.5f;
  // Negative gravity lifts: 0.1 * 9.81 is about 0.98 m/s² upwards.
  s.gravity = -0.1f;
  s.drag = 2.f;
  return s;
}

ParticleSettings ParticlePresets::smoke() {
  ParticleSettings s;
  s.duration = 1.f;
  s.looping = true;
  s.emissionRate = 12.f;
  s.shape = EmitShape::Cone;
  s.coneAngle = 15.f;
  s.radius = 0.1f;
  s.lifetime = {1.5f, 2.5f};
  s.speed = {0.4f, 0.9f};
  s.size = {0.2f, 0.35f};
  s.colour = {0.5f, 0.5f, 0.5f, 0.6f};
  // Factors above 1 brighten the smoke as it fades: grey 0.5 ends at 0.6.
  s.colourAtEnd = {1.2f, 1.2f, 1.2f, 0.f};
  s.sizeAtEnd = 3.f;
  s.gravity = -0.05f;
  return s;
}

ParticleSettings ParticlePresets::fenceSplinters() {
  ParticleSettings s = oneShot(0.1f);
  s.bursts = {{0.f, 20}};
  s.shape = EmitShape::Cone;
  s.coneAngle = 50.f;
  s.radius = 0.6f;
  s.lifetime = {0.6f, 1.2f};
  s.speed = {2.f, 6.f};
  s.size = {0.06f, 0.14f};
  s.colour = {0.55f, 0.38f, 0.2f, 1.f};
  s.colourAtEnd = {1.f, 1.f, 1.f, 0.f};
  s.gravity = 1.f;
  return s;
}

ParticleSettings ParticlePresets::musicNotes() {
  ParticleSettings s = oneShot(2.f);
  // Two notes at once and three a second for two seconds make about eight in all.
  s.emissionRate = 3.f;
  s.bursts = {{0.f, 2}};
  s.shape = EmitShape::Cone;
  s.coneAngle = 20.f;
  s.radius = 0.2f;
  s.lifetime = {1.5f, 2.f};
  s.speed = {0.5f, 1.f};
  s.size = {0.15f, 0.2f};
  s.colour = {0.3f, 0.8f, 1.f, 1.f};
  s.colourAtEnd = {1.f, 0.5f, 1.f, 0.f};
  s.gravity = -0.02f;
  return s;
}

ParticleSettings ParticlePresets::carSpawnSparkle() {
  ParticleSettings s = oneShot(0.6f);
  s.bursts = {{0.f, 40}};
  s.emissionRate = 30.f;
  s.shape = EmitShape::Sphere;
  s.radius = 2.f;
  s.lifetime = {0.5f, 1.f};
  s.speed = {0.2f, 1.f};
  s.size = {0.08f, 0.16f};
  s.colour = {1.f, 1.f, 0.7f, 1.f};
  s.colourAtEnd = {0.6f, 0.8f, 1.f, 0.f};
  s.sizeAtEnd = 0.2f;
  s.gravity = -0.1f;
  return s;
}

ParticleSettings ParticlePresets::tyreSmoke() {
  // Starts from smoke, so its looping, radius, growth to three times the size and slight lift
  // carry over, and a change to smoke() changes this too.
  ParticleSettings s = smoke();
  s.playOnEnable = false;  // the car turns it on while the wheel slips
  s.emissionRate = 25.f;
  s.coneAngle = 35.f;
  s.lifetime = {0.8f, 1.4f};
  s.speed = {0.5f, 1.5f};
  s.colour = {0.85f, 0.85f, 0.85f, 0.5f};
  return s;
}

ParticleSettings ParticlePresets::muzzleFlash() {
  ParticleSettings s = oneShot(0.05f);
  s.bursts = {{0.f, 6}};
  s.shape = EmitShape::Cone;
  s.coneAngle = 10.f;
  // The radius stays at 0, so the whole flash starts from a single point.
  s.lifetime = {0.04f, 0.07f};
  s.speed = {1.f, 3.f};
  s.size = {0.08f, 0.18f};
  s.colour = {1.f, 0.9f, 0.55f, 1.f};
  s.colourAtEnd = {1.f, 0.5f, 0.2f, 0.f};
  // It rides on the gun, which turns with the view.
  s.space = SimulationSpace::Local;
  return s;
}

}  // namespace gx
