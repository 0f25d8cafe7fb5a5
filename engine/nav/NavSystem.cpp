/*
 * Owns the current mesh and the crowd built on it, and lists the agents that have been enabled
 * without owning them. An agent's inCrowdWanted_ says it should be in the crowd, and a crowdIndex_
 * below zero that it is not there yet. One that finds no place stays listed, and physicsStep()
 * tries it again once it has moved. Meshes handed in and meshes baked from the stored source both
 * take effect through setMesh().
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"

namespace gx {

NavSystem::NavSystem(Runtime& runtime, NavSystemConfig config) : runtime_(runtime), config_(config) {
  Console& console = runtime_.console();
  console.add("nav", "nav bake: bake the nav mesh again from the scene's geometry", [this](const Console::Args& args) {
    if (args.size() != 1 || args[0] != "bake") return CommandResult::fail("usage: nav bake");
    if (!source_) return CommandResult::fail("nav bake: this scene has given no geometry to bake");
    if (!rebake()) return CommandResult::fail("nav bake: failed, see the log");
    return CommandResult::done(fmt::format("nav mesh baked: {} tiles, {} polygons", mesh_->tileCount(), mesh_->polyCount()));
  });
  console.addState("nav", [this] {
    return nlohmann::json{{"agents", agentCount()},
                          {"active", activeAgentCount()},
                          {"meshTiles", mesh_ ? mesh_->tileCount() : 0},
                          {"polys", mesh_ ? mesh_->polyCount() : 0}};
  });
}

NavSystem::~NavSystem() {
  // The command's handler captures this, so it must not outlive the system.
  runtime_.console().remove("nav");
  for (NavAgent* a : agents_) {
    a->system_ = nullptr;
    a->registered_ = false;
  }
  crowd_.reset();
}

int NavSystem::activeAgentCount() const { return crowd_ ? crowd_->agentCount() : 0; }

void NavSystem::setMesh(std::unique_ptr<NavMesh> mesh) {
  // The crowd was built on the old mesh's DetourMesh, so it goes before that mesh is destroyed.
  crowd_.reset();
  mesh_ = std::move(mesh);
  if (mesh_) {
    crowd_ = std::make_unique<NavCrowd>(mesh_->detour(), config_.maxAgents, config_.maxAgentRadius,
                                        config_.routeChunkPolys);
  }
  for (NavAgent* a : agents_) {
    if (!a->inCrowdWanted_) continue;
    // A path on the old mesh means nothing on the new one. The flag returns only if the agent
    // joins and the new crowd accepts the old destination.
    const bool hadPath = a->hasPath_;
    a->hasPath_ = false;
    if (join(*a) && hadPath) a->hasPath_ = crowd_->setDestination(*a, a->destination_);
  }
}

bool NavSystem::setMeshSource(NavGeometry geometry, NavBuildSettings settings, std::string cacheName) {
  source_ = Source{std::move(geometry), settings, std::move(cacheName)};
  return bakeSource(false);
}

// The && also guards bakeSource(), which dereferences source_ unchecked.
bool NavSystem::rebake() { return source_ && bakeSource(true); }

bool NavSystem::bakeSource(bool force) {
  NavMeshBuilder builder(source_->settings);
  NavMeshBuilder::Result result = builder.bake(source_->geometry, runtime_.data().file(source_->cacheName), force);
  // A failed bake leaves the previous mesh and crowd in use.
  if (!result.mesh) return false;
  setMesh(std::move(result.mesh));
  return true;
}

bool NavSystem::join(NavAgent& agent) {
  if (crowd_ && crowd_->add(agent)) return true;
  // Remembering the spot spares physicsStep() a search on every step for an agent that stands
  // still. setMesh() ignores it and tries each wanted agent anew.
  agent.triedAt_ = agent.transform().position();
  return false;
}

void NavSystem::enable(NavAgent& agent) {
  if (!agent.registered_) {
    agents_.push_back(&agent);
    agent.registered_ = true;
  }
  agent.inCrowdWanted_ = true;
  // Without a mesh yet the agent simply waits for one; with one, standing off it is a
  // scene mistake worth a line.
  if (!join(agent) && mesh_) {
    const glm::vec3 p = agent.transform().position();
    Log::warn(fmt::format("nav agent on \"{}\": no nav mesh near ({:.1f}, {:.1f}, {:.1f}); it waits until moved onto it",
                          agent.object().name(), p.x, p.y, p.z));
  }
}

void NavSystem::disable(NavAgent& agent) {
  // The agent stays in agents_ and is still counted by agentCount(); forget() is what takes it off
  // the list.
  agent.inCrowdWanted_ = false;
  agent.hasPath_ = false;
  if (crowd_) crowd_->remove(agent);
}

void NavSystem::forget(NavAgent& agent) {
  disable(agent);
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  // The last entry fills the gap, so removal is cheap but changes the order in which agents are
  // visited.
  if (it != agents_.end()) {
    *it = agents_.back();
    agents_.pop_back();
  }
  agent.registered_ = false;
}

void NavSystem::physicsStep(float step) {
  if (!crowd_) return;
  for (NavAgent* a : agents_) {
    if (a->inCrowdWanted_ && a->crowdIndex_ < 0 && a->transform().position() != a->triedAt_) join(*a);
  }
  crowd_->update(step);
}

}  // namespace gx
