#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace gx {

class NavAgent;
class NavCrowd;
class Runtime;

struct NavSystemConfig {
  int maxAgents = 1024;
  float maxAgentRadius = 2.f;  // the widest agent (a car)
  int routeChunkPolys = 128;   // polygons of a route handed to the crowd at a time (2..256)
};

// The current nav mesh and the crowd of every enabled NavAgent on it. The crowd moves in
// the physics step, not per frame: agents then move by the same fixed steps whatever the
// frame rate, a seed replays them exactly, and the physics world sees their new places in
// the step they were made. Console: state "nav", command "nav bake".
class NavSystem : public System {
 public:
  explicit NavSystem(Runtime& runtime, NavSystemConfig config = {});
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  // Replaces the mesh (null: none); every enabled agent is placed on the new one and keeps
  // its destination.
  void setMesh(std::unique_ptr<NavMesh> mesh);
  const NavMesh* mesh() const { return mesh_.get(); }
  // Bakes the scene's geometry, or loads it from data-folder file cacheName when nothing
  // changed since, and uses it. False (logged) when there is no mesh to be had.
  bool setMeshSource(NavGeometry geometry, NavBuildSettings settings, std::string cacheName);
  bool hasMeshSource() const { return source_.has_value(); }
  // Bakes the mesh source again, ignoring the cache.
  bool rebake();

  int agentCount() const { return static_cast<int>(agents_.size()); }
  int activeAgentCount() const;

  void physicsStep(float step) override;

 private:
  friend class NavAgent;
  struct Source {
    NavGeometry geometry;
    NavBuildSettings settings;
    std::string cacheName;
  };

  bool bakeSource(bool force);
  void enable(NavAgent& agent);
  void disable(NavAgent& agent);
  void forget(NavAgent& agent);
  bool join(NavAgent& agent);

  Runtime& runtime_;
  NavSystemConfig config_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::optional<Source> source_;
  std::vector<NavAgent*> agents_;
};

}  // namespace gx
