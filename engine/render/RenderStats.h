#pragma once

namespace gx {

// The debug overlay's numbers for the last frame.
struct RenderStats {
  float frameMs = 0.f;    // wall time between frames
  float cpuMs = 0.f;      // culling, batching and submitting, without waiting for the GPU
  int drawCalls = 0;
  long triangles = 0;
  int visibleRenderers = 0;  // seen by at least one camera
  int cameras = 0;
};

}  // namespace gx
