#pragma once

namespace gx {

// An engine service that takes part in the main loop (physics world, animation, renderer,
// audio, host). Stages run in the order the systems were added.
class System {
 public:
  virtual ~System() = default;
  // Before the components' physics-step hooks of each step.
  virtual void beforePhysicsStep() {}
  // After the components' physics-step hooks: step the world, report contacts.
  virtual void physicsStep(float /*step*/) {}
  // Before the frame hooks, after input: per-frame bookkeeping of the service.
  virtual void beginFrame() {}
  virtual void animate(float /*dt*/) {}
  virtual void visibility() {}
  virtual void draw() {}
  // After the end-of-frame sequences; the frame is over.
  virtual void endFrame() {}
  // A new scene has just replaced the old one.
  virtual void sceneChanged() {}
};

}  // namespace gx
