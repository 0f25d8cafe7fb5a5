#pragma once

#include <DetourCrowd.h>

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/DetourMesh.h"

namespace gx {

class NavAgent;

// The Detour crowd on one mesh, and the routes of its agents. Routes are planned whole with
// the mesh's query and handed to the crowd a stretch at a time: the crowd's own path queue
// holds a few short requests per update, which would leave long trips waiting for seconds.
class NavCrowd {
 public:
  NavCrowd(DetourMesh& mesh, int maxAgents, float maxAgentRadius, int routeChunkPolys);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Puts the agent on the mesh point nearest its object; false when there is none near.
  bool add(NavAgent& agent);
  void remove(NavAgent& agent);
  // After a change of speed, size, mask or the stopped flag.
  void applySettings(NavAgent& agent);
  bool setDestination(NavAgent& agent, glm::vec3 target);
  float remainingDistance(const NavAgent& agent) const;
  bool remainingBelow(const NavAgent& agent, float metres) const;
  glm::vec3 velocity(const NavAgent& agent) const;

  void update(float dt);
  int agentCount() const { return count_; }

 private:
  struct Slot {
    NavAgent* agent = nullptr;
    int filter = 0;
    uint32_t mask = 0;
    bool halted = false;
    std::vector<dtPolyRef> route;
    size_t fedBegin = 0, fedEnd = 0;  // the stretch of route the crowd holds
    glm::vec3 target{0.f};            // the destination, on the mesh
    glm::vec3 written{0.f};    // where we last put the object
    glm::vec2 heading{0.f};    // the averaged direction of travel (x, z) the facing follows
    mutable float remaining = 0.f;
    mutable uint64_t remainingAt = ~0ull;
  };
  struct FilterUse {
    uint32_t mask = 0;
    int users = 0;
  };

  dtCrowdAgentParams params(const NavAgent& agent, int filter) const;
  int acquireFilter(uint32_t mask, const NavAgent& agent);
  void releaseFilter(int filter);
  bool place(Slot& slot, int index, glm::vec3 position);
  bool plan(Slot& slot, int index, glm::vec3 target);
  void feed(Slot& slot, int index, size_t from);
  void follow(Slot& slot, int index);
  void halt(Slot& slot, int index, bool halted);
  void writeBack(Slot& slot, const dtCrowdAgent& ag, float dt);
  std::vector<dtPolyRef> ahead(const Slot& slot, const dtCrowdAgent& ag) const;

  DetourMesh& mesh_;
  dtCrowd* crowd_ = nullptr;
  int chunk_;
  int count_ = 0;
  size_t used_ = 0;  // one past the highest slot holding an agent
  uint64_t updates_ = 0;
  std::vector<Slot> slots_;
  std::array<FilterUse, DT_CROWD_MAX_QUERY_FILTER_TYPE> filters_{};
};

}  // namespace gx
