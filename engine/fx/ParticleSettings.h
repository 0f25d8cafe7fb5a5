#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace gx {

// A number of particles let out at a moment of the emission cycle.
struct ParticleBurst {
  float time = 0.f;  // seconds into the cycle
  int count = 0;
};

// Where particles are born, in the effect object's own axes (z forward).
enum class EmitShape {
  Point,   // at the origin, straight ahead
  Sphere,  // anywhere inside the radius, flying outwards
  Cone,    // across a disc of the radius, within the cone's half-angle of forward
};

// World: particles stay where they were born when the effect moves (smoke, blood).
// Local: they move with it (a muzzle flash on a gun).
enum class SimulationSpace { World, Local };

// What an effect looks like and how it emits. Ranges are (min, max), picked per particle.
struct ParticleSettings {
  float duration = 1.f;  // one emission cycle, seconds
  bool looping = false;
  bool playOnEnable = true;
  // A one-shot copy removes its object once the cycle is over and its last particle is gone.
  bool removeWhenFinished = false;

  glm::vec2 lifetime{1.f, 1.f};
  glm::vec2 speed{5.f, 5.f};
  glm::vec2 size{0.1f, 0.1f};
  glm::vec4 colour{1.f};
  // Colour over life: the birth colour is multiplied by a blend from white to this.
  glm::vec4 colourAtEnd{1.f};
  // Size over life: the birth size is multiplied by a blend from 1 to this.
  float sizeAtEnd = 1.f;
  float gravity = 0.f;  // times the world's 9.81 m/s², downwards
  float drag = 0.f;     // share of speed lost per second

  float emissionRate = 0.f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  EmitShape shape = EmitShape::Cone;
  float radius = 0.f;
  float coneAngle = 25.f;  // degrees from forward
  SimulationSpace space = SimulationSpace::World;
  int maxParticles = 500;
};

}  // namespace gx
