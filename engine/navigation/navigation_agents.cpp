// The agents' side of NavigationWorld: joining and leaving the crowd, warps,
// destinations, and the hand-over between transforms and the crowd each frame.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/navigation/detail/navigation_world_impl.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"

namespace eng {
namespace {

// With no stopping distance an agent counts as there this close: the crowd
// slows agents down near the end, so they would otherwise creep for ever.
constexpr float kArrivalTolerance = 0.05f;
// Braking aims this far inside the stopping distance, so the agent gets there.
constexpr float kBrakeMargin = 0.02f;
// Pushed this far beyond its stopping distance, an agent that had arrived walks back.
constexpr float kResumeMargin = 0.3f;
// Slower than this an agent keeps the facing it has.
constexpr float kFacingSpeed = 0.05f;
// Closer than this (squared, metres) a transform counts as where the agent put it.
constexpr float kMovedSq = 1e-8f;
// Closer than this (squared, metres) a new destination is the one the agent has.
constexpr float kSameTargetSq = 1e-4f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

void Halt(dtCrowdAgent& agent) {
  dtVset(agent.vel, 0, 0, 0);
  dtVset(agent.nvel, 0, 0, 0);
  dtVset(agent.dvel, 0, 0, 0);
}

std::string Describe(const Vector3& p) {
  char text[96];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// Puts a crowd agent back on the nearest mesh without taking it out of the crowd.
bool Reground(const detail::NavigationState& st, dtCrowdAgent& agent) {
  Vector3 point;
  dtPolyRef ref;
  if (!st.Project(V(agent.npos), detail::kRepairExtents, point, ref)) return false;
  agent.corridor.reset(ref, &point.x);
  agent.boundary.reset();
  dtVcopy(agent.npos, &point.x);
  agent.state = DT_CROWDAGENT_STATE_WALKING;
  return true;
}

std::string Who(const NavMeshAgent& agent) { return "NavMeshAgent on " + agent.object().name(); }

}  // namespace

bool NavigationWorld::MakeCrowd(int capacity) {
  detail::NavigationState& st = *state_;
  float maxRadius = std::max(0.5f, st.meshSettings.agentRadius);
  for (NavMeshAgent* agent : st.agents) {
    if (std::isfinite(agent->radius)) maxRadius = std::max(maxRadius, agent->radius);
  }
  std::unique_ptr<dtCrowd, detail::CrowdFree> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, maxRadius, &st.tiles->mesh())) {
    Log::Error("Navigation: a crowd of " + std::to_string(capacity) + " agents could not be made");
    return false;
  }
  st.crowd = std::move(crowd);
  st.crowdCapacity = capacity;
  return true;
}

bool NavigationWorld::GrowCrowd() {
  detail::NavigationState& st = *state_;
  // The crowd grows while agents are being synced: those already synced this
  // frame keep the parameters they were given (a stopped or arrived one has no
  // top speed), or they would move in this frame's step.
  struct Kept {
    NavMeshAgent* agent;
    Vector3 position;
    Vector3 velocity;
    dtCrowdAgentParams params;
  };
  std::vector<Kept> kept;
  for (NavMeshAgent* agent : st.agents) {
    if (agent->crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = st.crowd->getAgent(agent->crowdIndex_);
    kept.push_back({agent, V(ag->npos), V(ag->vel), ag->params});
  }
  if (!MakeCrowd(st.crowdCapacity * 2)) return false;
  Log::Info("Navigation: the crowd grew to " + std::to_string(st.crowdCapacity) + " agents");
  for (Kept& k : kept) {
    const int index = st.crowd->addAgent(&k.position.x, &k.params);
    if (index < 0) {
      // Cannot happen in a crowd twice the size; if it does, it waits like an agent off the mesh.
      k.agent->LeftCrowd();
      k.agent->placeVersion_ = k.agent->transform().version();
      k.agent->placeSerial_ = st.meshSerial;
      Log::Error(Who(*k.agent) + ": the grown crowd cannot take the agent back");
      continue;
    }
    k.agent->crowdIndex_ = index;
    dtVcopy(st.crowd->getEditableAgent(index)->vel, &k.velocity.x);
    RequestMove(*k.agent);
  }
  return true;
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
  if (agent.world_ == this) return;
  detail::NavigationState& st = *state_;
  agent.world_ = this;
  agent.slot_ = static_cast<int>(st.agents.size());
  agent.crowdIndex_ = -1;
  st.agents.push_back(&agent);
  if (st.tiles) {
    PlaceAgent(agent, agent.transform().position());
  } else {
    agent.placeSerial_ = st.meshSerial;
    agent.placeVersion_ = agent.transform().version();
  }
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
  if (agent.world_ != this) return;
  detail::NavigationState& st = *state_;
  UnplaceAgent(agent);
  NavMeshAgent* last = st.agents.back();
  st.agents[static_cast<std::size_t>(agent.slot_)] = last;
  last->slot_ = agent.slot_;
  st.agents.pop_back();
  agent.world_ = nullptr;
  agent.slot_ = -1;
}

void NavigationWorld::UnplaceAgent(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0 && state_->crowd) state_->crowd->removeAgent(agent.crowdIndex_);
  agent.LeftCrowd();
}

bool NavigationWorld::PlaceAgent(NavMeshAgent& agent, const Vector3& at, const float* halfExtents) {
  detail::NavigationState& st = *state_;
  UnplaceAgent(agent);
  const Transform& t = agent.transform();
  agent.placeVersion_ = t.version();
  agent.placeSerial_ = st.meshSerial;
  // The object moves onto the mesh with the next crowd step, not before.
  agent.writtenPosition_ = t.position();
  agent.writtenVersion_ = t.version();
  agent.velocity_ = vec3::zero;
  agent.arrived_ = false;
  if (!st.tiles) return false;
  Vector3 point;
  dtPolyRef ref;
  if (!st.Project(at, halfExtents ? halfExtents : detail::kPlaceExtents, point, ref)) {
    if (!agent.offMeshLogged_) {
      Log::Warning(Who(agent) + ": no navigation mesh near " + Describe(at) +
                   "; the agent waits until its object is moved onto the mesh");
      agent.offMeshLogged_ = true;
    }
    return false;
  }
  agent.offMeshLogged_ = false;
  const NavMeshAgent::Settings s = agent.Usable();
  const dtCrowdAgentParams params =
      detail::CrowdParams(s.radius, s.height, s.acceleration, agent.isStopped ? 0.0f : s.speed);
  int index = st.crowd->addAgent(&point.x, &params);
  if (index < 0 && GrowCrowd()) index = st.crowd->addAgent(&point.x, &params);
  if (index < 0) {
    Log::Error(Who(agent) + ": the crowd cannot take the agent");
    return false;
  }
  agent.crowdIndex_ = index;
  RequestMove(agent);
  return true;
}

void NavigationWorld::RequestMove(NavMeshAgent& agent) {
  detail::NavigationState& st = *state_;
  if (agent.crowdIndex_ < 0 || !agent.hasDestination_) return;
  Vector3 point;
  dtPolyRef ref;
  if (!st.Project(agent.destination_, detail::kDestinationExtents, point, ref)) {
    Log::Warning(Who(agent) + ": no navigation mesh near the destination " + Describe(agent.destination_) +
                 " any more; the agent stops");
    agent.ClearPathState();
    // A crowd agent without a target keeps its last steering: ask for no velocity instead.
    const float zero[3] = {0, 0, 0};
    st.crowd->requestMoveVelocity(agent.crowdIndex_, zero);
    return;
  }
  st.crowd->requestMoveTarget(agent.crowdIndex_, ref, &point.x);
  agent.target_ = point;
  agent.pathPending_ = true;
  agent.arrived_ = false;
  agent.endVisible_ = false;
}

bool NavigationWorld::RequestDestination(NavMeshAgent& agent, const Vector3& target) {
  detail::NavigationState& st = *state_;
  if (!st.tiles) {
    // Kept until a mesh is built; the build logged why there is none.
    agent.destination_ = target;
    agent.hasDestination_ = true;
    agent.pathPending_ = true;
    agent.arrived_ = false;
    return true;
  }
  Vector3 point;
  dtPolyRef ref;
  if (!st.Project(target, detail::kDestinationExtents, point, ref)) {
    // Chasers ask every few frames: say it once until a destination is taken again.
    if (!agent.destinationLogged_) {
      Log::Warning(Who(agent) + ": no navigation mesh near the destination " + Describe(target) +
                   "; the agent keeps its path");
      agent.destinationLogged_ = true;
    }
    return false;
  }
  agent.destinationLogged_ = false;
  if (agent.hasDestination_ && agent.crowdIndex_ >= 0 && !agent.pathPending_ &&
      agent.status_ != NavMeshPathStatus::Invalid &&
      glm::dot(point - agent.target_, point - agent.target_) < kSameTargetSq) {
    // Asked again for where it is going (a chaser refreshing a still target): keep the path.
    agent.destination_ = target;
    return true;
  }
  agent.destination_ = target;
  agent.target_ = point;
  agent.hasDestination_ = true;
  agent.pathPending_ = true;
  agent.arrived_ = false;
  agent.endVisible_ = false;
  agent.remaining_ = glm::length(point - agent.transform().position());
  if (agent.crowdIndex_ >= 0) st.crowd->requestMoveTarget(agent.crowdIndex_, ref, &point.x);
  return true;
}

bool NavigationWorld::WarpAgent(NavMeshAgent& agent, const Vector3& position) {
  detail::NavigationState& st = *state_;
  Vector3 point;
  dtPolyRef ref;
  if (!st.Project(position, detail::kPlaceExtents, point, ref)) {
    Log::Warning(Who(agent) + ": no navigation mesh near the warp point " + Describe(position) +
                 "; the agent stays");
    return false;
  }
  agent.transform().SetPosition(point);
  return PlaceAgent(agent, point);
}

void NavigationWorld::ResetAgentPath(NavMeshAgent& agent) {
  agent.ClearPathState();
  if (agent.crowdIndex_ >= 0) {
    const float zero[3] = {0, 0, 0};
    state_->crowd->requestMoveVelocity(agent.crowdIndex_, zero);
  }
}

void NavigationWorld::SyncAgentsIn() {
  detail::NavigationState& st = *state_;
  // Placing may grow the crowd or warn; index by position, the list itself stays.
  for (std::size_t i = 0; i < st.agents.size(); ++i) {
    NavMeshAgent& agent = *st.agents[i];
    const Transform& t = agent.transform();
    if (agent.crowdIndex_ < 0) {
      if (t.version() != agent.placeVersion_ || agent.placeSerial_ != st.meshSerial) {
        PlaceAgent(agent, t.position());
      }
      if (agent.crowdIndex_ < 0) continue;
    } else if (t.version() != agent.writtenVersion_) {
      const Vector3 p = t.position();
      // Written as "not within" so that a position that is not a number counts as a move:
      // placing there fails, and the agent leaves the crowd until its object is put somewhere.
      if (!(glm::dot(p - agent.writtenPosition_, p - agent.writtenPosition_) <= kMovedSq)) {
        // Something else put the object there: the agent follows.
        PlaceAgent(agent, p);
        if (agent.crowdIndex_ < 0) continue;
      } else {
        agent.writtenVersion_ = t.version();  // turned or re-set in place: no warp
      }
    }
    dtCrowdAgent* ag = st.crowd->getEditableAgent(agent.crowdIndex_);
    const bool steered =
        ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
    if (ag->state == DT_CROWDAGENT_STATE_INVALID ||
        (!steered && !st.query->isValidPolyRef(ag->corridor.getFirstPoly(), &st.filter))) {
      // Its ground was carved away or rebuilt. The crowd looks again only for
      // agents with a destination, and only a short way: give up on neither.
      if (!Reground(st, *ag)) {
        UnplaceAgent(agent);
        agent.placeVersion_ = t.version();
        agent.placeSerial_ = st.meshSerial;
        if (!agent.offMeshLogged_) {
          Log::Warning(Who(agent) + ": the navigation mesh under the agent went away; it waits until its object "
                       "is moved onto the mesh");
          agent.offMeshLogged_ = true;
        }
        continue;
      }
      RequestMove(agent);
    }
    if (agent.hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
      // The crowd dropped the target (its ground changed): ask again.
      RequestMove(agent);
    }

    agent.usable_ = agent.Usable();
    const NavMeshAgent::Settings& s = agent.usable_;
    agent.stopAt_ = std::max(s.stoppingDistance, kArrivalTolerance);
    // Pushed away, or the path grew (a carved gap opened): walk on.
    if (agent.arrived_ && (agent.pathPending_ || agent.remaining_ > agent.stopAt_ + kResumeMargin)) {
      agent.arrived_ = false;
    }
    float limit = agent.isStopped ? 0.0f : s.speed;
    if (!agent.isStopped && agent.hasDestination_ && (agent.endVisible_ || agent.pathPending_)) {
      // Brake so as to come to rest at the stopping distance. While a new path
      // is searched, the straight line (never longer than the path) stands in.
      const float remaining = agent.pathPending_ ? glm::length(agent.target_ - V(ag->npos)) : agent.remaining_;
      const float left = std::max(0.0f, remaining - agent.stopAt_ + kBrakeMargin);
      limit = agent.arrived_ ? 0.0f : std::min(limit, std::sqrt(2.0f * s.acceleration * left));
    }
    const dtCrowdAgentParams params = detail::CrowdParams(s.radius, s.height, s.acceleration, limit);
    st.crowd->updateAgentParameters(agent.crowdIndex_, &params);
    if (agent.isStopped || agent.arrived_) Halt(*ag);
  }
}

void NavigationWorld::SyncAgentsOut(float deltaTime) {
  detail::NavigationState& st = *state_;
  for (NavMeshAgent* agentPtr : st.agents) {
    NavMeshAgent& agent = *agentPtr;
    if (agent.crowdIndex_ < 0) continue;
    dtCrowdAgent& ag = *st.crowd->getEditableAgent(agent.crowdIndex_);
    const Vector3 position = V(ag.npos);
    Vector3 velocity = V(ag.vel);

    if (!agent.hasDestination_) {
      agent.remaining_ = 0;
      agent.endVisible_ = false;
      agent.status_ = NavMeshPathStatus::Invalid;
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
      agent.pathPending_ = false;
      agent.endVisible_ = false;
      agent.status_ = NavMeshPathStatus::Invalid;
      agent.remaining_ = glm::length(agent.destination_ - position);
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID || !agent.pathPending_) {
      // Along the corners the crowd steers by; past the last one, straight to the path's end.
      agent.pathPending_ = false;
      float distance = 0;
      Vector3 previous = position;
      for (int c = 0; c < ag.ncorners; ++c) {
        const Vector3 corner = V(&ag.cornerVerts[c * 3]);
        distance += glm::length(corner - previous);
        previous = corner;
      }
      agent.endVisible_ = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
      if (!agent.endVisible_) distance += glm::length(V(ag.corridor.getTarget()) - previous);
      agent.remaining_ = distance;
      agent.status_ = ag.corridor.getLastPoly() == ag.targetRef ? NavMeshPathStatus::Complete
                                                                : NavMeshPathStatus::Partial;
    } else {
      agent.remaining_ = glm::length(agent.destination_ - position);
    }

    if (agent.hasDestination_ && !agent.pathPending_ && agent.endVisible_ && !agent.arrived_ &&
        agent.remaining_ <= agent.stopAt_) {
      agent.arrived_ = true;
      Halt(ag);
      velocity = vec3::zero;
    }
    agent.velocity_ = agent.isStopped || agent.arrived_ ? vec3::zero : velocity;

    Transform& t = agent.transform();
    if (glm::dot(position - agent.writtenPosition_, position - agent.writtenPosition_) > kMovedSq) {
      t.SetPosition(position);
    }
    const Vector3 flat{agent.velocity_.x, 0, agent.velocity_.z};
    if (agent.usable_.angularSpeed > 0 && glm::dot(flat, flat) > kFacingSpeed * kFacingSpeed) {
      const Quaternion current = t.rotation();
      const Quaternion next =
          RotateTowards(current, LookRotation(flat), agent.usable_.angularSpeed * deltaTime);
      if (next != current) t.SetRotation(next);
    }
    agent.writtenPosition_ = t.position();
    agent.writtenVersion_ = t.version();
  }
}

}  // namespace eng
