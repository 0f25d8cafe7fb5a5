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
  // Fragments that passed the depth test in the views (sky and billboards included) and in
  // the sun's shadow map, counted for the frame before last; -1 where nothing counts them.
  // Over the screen's pixels, the views' count says how often each pixel was shaded.
  long sceneFragments = -1;
  long shadowFragments = -1;
};

}  // namespace gx
