#pragma once

namespace gx {

// The debug overlay's numbers for the last frame.
struct RenderStats {
  float frameMs = 0.f;    // wall time between frames
  float cpuMs = 0.f;      // the renderer's whole draw call on this thread, driver work included
  float prepareMs = 0.f;  // of which our own: visibility, shadow casters and batching
  int drawCalls = 0;
  long triangles = 0;
  int visibleRenderers = 0;  // seen by at least one camera
  int cameras = 0;
};

}  // namespace gx
