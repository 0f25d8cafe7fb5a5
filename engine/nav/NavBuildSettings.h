#pragma once

namespace gx {

// How the nav mesh is baked. Every field takes part in the cache key, so changing one
// rebuilds the mesh.
struct NavBuildSettings {
  float cellSize = 0.3f;      // m, horizontal voxel size
  float cellHeight = 0.2f;    // m
  float agentRadius = 0.4f;   // m, the mesh keeps this far from walls
  float agentHeight = 1.8f;   // m, lower overhangs are not walkable
  float agentMaxClimb = 0.4f; // m, kerbs and steps up to this are walked over
  float agentMaxSlope = 45.f; // degrees
  int tileSize = 64;          // cells per tile side
  float minRegionArea = 2.f;  // m², smaller islands away from tile borders are dropped
  float mergeRegionArea = 20.f;  // m², regions smaller than this merge into a neighbour
  int threads = 0;            // 0: one per hardware thread, at most 8
};

}  // namespace gx
