#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"

namespace gx {

namespace {
// Slot 0 always lets an agent go everywhere: the fallback when every slot is taken.
constexpr int kEverywhereFilter = 0;
// The crowd's corridors hold 256 polygons at most.
constexpr int kCorridorPolys = 256;
// Placing on enable looks this far around the object.
const glm::vec3 kPlaceExtents(2.f, 4.f, 2.f);
// Below this the agent is standing and keeps its facing.
constexpr float kTurnMinSpeed = 0.1f;
// Seconds over which the direction of travel is averaged for the facing.
constexpr float kHeadingSmoothing = 0.2f;
// Moving the object further than this by hand counts as putting it somewhere new.
constexpr float kMovedByHand = 0.01f;

glm::vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

NavCrowd::NavCrowd(DetourMesh& mesh, int maxAgents, float maxAgentRadius, int routeChunkPolys)
    : mesh_(mesh), chunk_(std::clamp(routeChunkPolys, 2, kCorridorPolys)) {
  crowd_ = dtAllocCrowd();
  slots_.resize(static_cast<size_t>(std::max(maxAgents, 1)));
  if (!crowd_ || !crowd_->init(static_cast<int>(slots_.size()), maxAgentRadius, &mesh_.mesh())) {
    Log::error("nav crowd did not start; agents will stand still");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  // Detour's "medium" avoidance: good enough in a street, and cheap enough for hundreds.
  // Looking 2.5 s ahead on a 4 m pavement counts the kerbs as threats at nearly every
  // sample, and the walker zigzags between them; 1.5 s still sees a runner coming, and
  // holding a little more to the current velocity keeps the choice from flipping.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  avoid.horizTime = 1.5f;
  avoid.weightCurVel = 1.2f;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  filters_[kEverywhereFilter] = {kNavAllAreas, 1};
  *crowd_->getEditableFilter(kEverywhereFilter) = DetourMesh::filter(kNavAllAreas);
}

NavCrowd::~NavCrowd() {
  for (Slot& s : slots_) {
    if (s.agent) s.agent->crowdIndex_ = -1;
  }
  dtFreeCrowd(crowd_);
}

dtCrowdAgentParams NavCrowd::params(const NavAgent& agent, int filter) const {
  dtCrowdAgentParams p{};
  p.radius = agent.radius();
  p.height = agent.height();
  p.maxAcceleration = agent.acceleration();
  p.maxSpeed = std::max(agent.speed(), 0.f);
  p.collisionQueryRange = agent.radius() * 12.f;
  p.pathOptimizationRange = agent.radius() * 30.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.f;
  p.queryFilterType = static_cast<unsigned char>(filter);
  return p;
}

int NavCrowd::acquireFilter(uint32_t mask, const NavAgent& agent) {
  if ((mask & 0xffffu) == (kNavAllAreas & 0xffffu)) mask = kNavAllAreas;
  int free = -1;
  for (int i = 0; i < static_cast<int>(filters_.size()); ++i) {
    FilterUse& f = filters_[static_cast<size_t>(i)];
    if (f.users > 0 && f.mask == mask) {
      ++f.users;
      return i;
    }
    if (f.users == 0 && free < 0) free = i;
  }
  if (free < 0) {
    Log::warn(fmt::format("nav agent on \"{}\": more than {} different area masks are in use; it may walk every area",
                          agent.object().name(), filters_.size()));
    ++filters_[kEverywhereFilter].users;
    return kEverywhereFilter;
  }
  filters_[static_cast<size_t>(free)] = {mask, 1};
  *crowd_->getEditableFilter(free) = DetourMesh::filter(mask);
  return free;
}

void NavCrowd::releaseFilter(int filter) { --filters_[static_cast<size_t>(filter)].users; }

bool NavCrowd::add(NavAgent& agent) {
  if (!crowd_ || agent.crowdIndex_ >= 0) return agent.crowdIndex_ >= 0;
  const glm::vec3 position = agent.transform().position();
  const dtQueryFilter probe = DetourMesh::filter(agent.areaMask());
  glm::vec3 nearest;
  if (!mesh_.nearestPoly(position, kPlaceExtents, probe, &nearest)) return false;
  const int filter = acquireFilter(agent.areaMask(), agent);
  dtCrowdAgentParams p = params(agent, filter);
  const int index = crowd_->addAgent(&nearest.x, &p);
  if (index < 0) {
    releaseFilter(filter);
    Log::warn(fmt::format("nav agent on \"{}\": the crowd is full ({} agents)", agent.object().name(), slots_.size()));
    return false;
  }
  Slot& s = slots_[static_cast<size_t>(index)];
  s = Slot{};
  s.agent = &agent;
  s.filter = filter;
  s.mask = agent.areaMask();
  agent.crowdIndex_ = index;
  ++count_;
  used_ = std::max(used_, static_cast<size_t>(index) + 1);
  s.written = nearest;
  agent.transform().setPosition(nearest);
  halt(s, index, agent.isStopped() || agent.speed() <= 0.f);
  return true;
}

void NavCrowd::remove(NavAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  Slot& s = slots_[static_cast<size_t>(agent.crowdIndex_)];
  releaseFilter(s.filter);
  crowd_->removeAgent(agent.crowdIndex_);
  s = Slot{};
  agent.crowdIndex_ = -1;
  --count_;
  while (used_ > 0 && !slots_[used_ - 1].agent) --used_;
}

void NavCrowd::applySettings(NavAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  const int index = agent.crowdIndex_;
  Slot& s = slots_[static_cast<size_t>(index)];
  bool replan = false;
  if (agent.areaMask() != s.mask) {
    releaseFilter(s.filter);
    s.filter = acquireFilter(agent.areaMask(), agent);
    s.mask = agent.areaMask();
    replan = !s.route.empty();
  }
  dtCrowdAgentParams p = params(agent, s.filter);
  crowd_->updateAgentParameters(index, &p);
  // The old route may cross ground the new mask forbids.
  if (replan && !plan(s, index, s.target)) {
    s.route.clear();
    agent.hasPath_ = false;
    crowd_->resetMoveTarget(index);
  }
  halt(s, index, agent.isStopped() || agent.speed() <= 0.f);
}

bool NavCrowd::place(Slot& s, int index, glm::vec3 position) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(index);
  glm::vec3 nearest;
  dtPolyRef ref = mesh_.nearestPoly(position, kPlaceExtents, *crowd_->getFilter(s.filter), &nearest);
  if (!ref) return false;
  ag->corridor.reset(ref, &nearest.x);
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0.f;
  ag->targetReplanTime = 0.f;
  ag->nneis = 0;
  ag->ncorners = 0;
  dtVset(ag->dvel, 0.f, 0.f, 0.f);
  dtVset(ag->nvel, 0.f, 0.f, 0.f);
  dtVset(ag->vel, 0.f, 0.f, 0.f);
  s.heading = glm::vec2(0.f);
  dtVcopy(ag->npos, &nearest.x);
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  ag->targetState = DT_CROWDAGENT_TARGET_NONE;
  s.written = nearest;
  s.agent->transform().setPosition(nearest);
  return true;
}

bool NavCrowd::plan(Slot& s, int index, glm::vec3 target) {
  const dtCrowdAgent* ag = crowd_->getAgent(index);
  const dtQueryFilter& filter = *crowd_->getFilter(s.filter);
  glm::vec3 end;
  const glm::vec3 snap(DetourMesh::kSnapHorizontal, DetourMesh::kSnapVertical, DetourMesh::kSnapHorizontal);
  dtPolyRef endRef = mesh_.nearestPoly(target, snap, filter, &end);
  dtPolyRef startRef = ag->corridor.getFirstPoly();
  if (!endRef || !startRef) return false;
  std::vector<dtPolyRef> route;
  if (!mesh_.planPath(startRef, endRef, vec(ag->npos), end, filter, route)) return false;
  s.route = std::move(route);
  s.target = end;
  s.remainingAt = ~0ull;
  if (!s.halted) feed(s, index, 0);
  return true;
}

bool NavCrowd::setDestination(NavAgent& agent, glm::vec3 target) {
  if (!crowd_ || agent.crowdIndex_ < 0) return false;
  return plan(slots_[static_cast<size_t>(agent.crowdIndex_)], agent.crowdIndex_, target);
}

void NavCrowd::feed(Slot& s, int index, size_t from) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(index);
  const size_t end = std::min(s.route.size(), from + static_cast<size_t>(chunk_));
  const bool last = end == s.route.size();
  // A stretch ends in its last polygon, on the side facing the next one.
  const glm::vec3 target = last ? s.target : mesh_.closestPointOnPoly(s.route[end - 1], mesh_.polyCentre(s.route[end]));
  ag->corridor.setCorridor(&target.x, &s.route[from], static_cast<int>(end - from));
  ag->boundary.reset();
  ag->targetRef = s.route[end - 1];
  dtVcopy(ag->targetPos, &target.x);
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0.f;
  ag->partial = false;
  s.fedBegin = from;
  s.fedEnd = end;
}

void NavCrowd::follow(Slot& s, int index) {
  // The crowd trims and reshapes its corridor as the agent walks; find where along our
  // route it now stands and hand over the next stretch from there.
  const dtPolyRef current = crowd_->getAgent(index)->corridor.getFirstPoly();
  auto it = std::find(s.route.begin() + static_cast<std::ptrdiff_t>(s.fedBegin), s.route.end(), current);
  if (it == s.route.end()) it = std::find(s.route.begin(), s.route.end(), current);
  if (it != s.route.end()) {
    feed(s, index, static_cast<size_t>(it - s.route.begin()));
  } else {
    plan(s, index, s.target);
  }
}

void NavCrowd::halt(Slot& s, int index, bool halted) {
  if (halted == s.halted) return;
  s.halted = halted;
  if (halted) {
    const float zero[3] = {0.f, 0.f, 0.f};
    crowd_->requestMoveVelocity(index, zero);
  } else if (!s.route.empty()) {
    follow(s, index);
  } else {
    crowd_->resetMoveTarget(index);
  }
}

float NavCrowd::remainingDistance(const NavAgent& agent) const {
  if (agent.crowdIndex_ < 0) return 0.f;
  const Slot& s = slots_[static_cast<size_t>(agent.crowdIndex_)];
  if (s.route.empty()) return 0.f;
  if (s.remainingAt != updates_) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    const std::vector<dtPolyRef> polys = ahead(s, *ag);
    s.remaining = mesh_.pathLength(vec(ag->npos), s.target, polys.data(), static_cast<int>(polys.size()));
    s.remainingAt = updates_;
  }
  return s.remaining;
}

// One straight line over what the crowd holds and the rest of our route: measuring to the
// stretch's end and on from there would count a kink at every stretch.
std::vector<dtPolyRef> NavCrowd::ahead(const Slot& s, const dtCrowdAgent& ag) const {
  const dtPathCorridor& c = ag.corridor;
  std::vector<dtPolyRef> polys;
  if (s.halted) {
    // The crowd holds no stretch while the agent stands; measure our route from where it is.
    auto it = std::find(s.route.begin(), s.route.end(), c.getFirstPoly());
    polys.assign(it == s.route.end() ? s.route.begin() : it, s.route.end());
  } else {
    polys.assign(c.getPath(), c.getPath() + c.getPathCount());
    polys.insert(polys.end(), s.route.begin() + static_cast<std::ptrdiff_t>(s.fedEnd), s.route.end());
  }
  return polys;
}

// A walker asks ten times a second whether it has arrived, and measuring a long route costs
// more than the rest of its step. The route's line runs from where it starts to where it ends
// on its first and last polygons, so it is never shorter than the straight line between
// them; while that line is longer, the walker is not there yet.
bool NavCrowd::remainingBelow(const NavAgent& agent, float metres) const {
  if (agent.crowdIndex_ >= 0) {
    const Slot& s = slots_[static_cast<size_t>(agent.crowdIndex_)];
    if (!s.route.empty() && s.remainingAt != updates_) {
      const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
      const std::vector<dtPolyRef> polys = ahead(s, *ag);
      glm::vec3 from, to;
      // A hair over, so that rounding in the sum of the legs cannot decide it.
      constexpr float kSlack = 0.01f;
      if (!polys.empty() && mesh_.clampToPoly(polys.front(), vec(ag->npos), from) &&
          mesh_.clampToPoly(polys.back(), s.target, to) && glm::distance(from, to) >= metres + kSlack)
        return false;
    }
  }
  return remainingDistance(agent) < metres;
}

glm::vec3 NavCrowd::velocity(const NavAgent& agent) const {
  if (agent.crowdIndex_ < 0) return glm::vec3(0.f);
  return vec(crowd_->getAgent(agent.crowdIndex_)->vel);
}

void NavCrowd::update(float dt) {
  if (!crowd_) return;
  const size_t refeedAt = static_cast<size_t>(std::max(2, chunk_ / 4));
  // The crowd has room for a thousand; a street holds a few dozen, in the lowest slots.
  for (int i = 0; i < static_cast<int>(used_); ++i) {
    Slot& s = slots_[static_cast<size_t>(i)];
    if (!s.agent) continue;
    const glm::vec3 at = s.agent->transform().position();
    if (glm::distance(at, s.written) > kMovedByHand) {
      NavAgent& agent = *s.agent;
      if (!place(s, i, at)) {
        remove(agent);
        continue;
      }
      if (!s.route.empty() && !plan(s, i, s.target)) {
        s.route.clear();
        agent.hasPath_ = false;
      }
      continue;
    }
    if (!s.halted && s.fedEnd < s.route.size() &&
        static_cast<size_t>(crowd_->getAgent(i)->corridor.getPathCount()) <= refeedAt) {
      follow(s, i);
    }
  }
  crowd_->update(dt, nullptr);
  ++updates_;
  for (int i = 0; i < static_cast<int>(used_); ++i) {
    Slot& s = slots_[static_cast<size_t>(i)];
    if (s.agent) writeBack(s, *crowd_->getAgent(i), dt);
  }
}

void NavCrowd::writeBack(Slot& s, const dtCrowdAgent& ag, float dt) {
  Transform& t = s.agent->transform();
  const glm::vec3 position = vec(ag.npos);
  if (position != s.written) {
    t.setPosition(position);
    s.written = position;
  }
  // Avoidance picks among sampled velocities and may swap neighbouring samples from one
  // update to the next; facing their average over a moment keeps a walker from wagging along.
  const glm::vec2 flat(ag.vel[0], ag.vel[2]);
  s.heading += (flat - s.heading) * (1.f - std::exp(-dt / kHeadingSmoothing));
  if (glm::length(flat) < kTurnMinSpeed || glm::length(s.heading) < kTurnMinSpeed) return;
  const glm::vec3 facing = t.forward();
  const float current = glm::degrees(std::atan2(facing.x, facing.z));
  const float wanted = glm::degrees(std::atan2(s.heading.x, s.heading.y));
  const float turn = std::clamp(math::deltaAngle(current, wanted), -s.agent->angularSpeed() * dt,
                                s.agent->angularSpeed() * dt);
  t.setRotation(math::euler(0.f, current + turn, 0.f));
}

}  // namespace gx
