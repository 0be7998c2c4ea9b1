/*
 * The agent's side of its life in the navigation world. Enabling registers it, and disabling or
 * destroying it takes it out. Requests for a destination or a warp are refused here when they are
 * not finite or the agent has no world, and are otherwise handed to the world, which as a friend
 * class works on the private state kept here.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"

namespace eng {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavMeshAgent::OnEnable() { engine().Module<NavigationWorld>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
  // The world goes first, while the agent still holds its path state; clearing then leaves a
  // disabled agent without a destination.
  if (world_) world_->RemoveAgent(*this);
  ClearPathState();
}

void NavMeshAgent::OnDestroy() {
  if (world_) world_->RemoveAgent(*this);
}

void NavMeshAgent::ClearPathState() {
  hasDestination_ = false;
  pathPending_ = false;
  arrived_ = false;
  endVisible_ = false;
  status_ = NavMeshPathStatus::Invalid;
  remaining_ = 0;
  velocity_ = vec3::zero;
}

void NavMeshAgent::LeftCrowd() {
  crowdIndex_ = -1;
  velocity_ = vec3::zero;
  arrived_ = false;
  endVisible_ = false;
  // The path went with the crowd agent; a new one is searched when it joins.
  if (hasDestination_) {
    // Pending together with Invalid makes hasPath() false while the destination itself is kept,
    // unlike in ClearPathState().
    pathPending_ = true;
    status_ = NavMeshPathStatus::Invalid;
  }
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!Finite(target)) {
    Log::Error("NavMeshAgent on " + object().name() + ": a destination that is not a number is refused");
    return false;
  }
  if (!world_) {
    Log::Error("NavMeshAgent on " + object().name() + ": SetDestination on an agent that is not enabled is refused");
    return false;
  }
  return world_->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (world_) {
    world_->ResetAgentPath(*this);
  } else {
    // With no world there is no crowd agent to stop, so the fields are all there is to clear.
    ClearPathState();
  }
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!Finite(position)) {
    Log::Error("NavMeshAgent on " + object().name() + ": a warp to a point that is not a number is refused");
    return false;
  }
  if (!world_) {
    Log::Error("NavMeshAgent on " + object().name() + ": Warp on an agent that is not enabled is refused");
    return false;
  }
  return world_->WarpAgent(*this, position);
}

// Leaves the public fields as they are and returns a corrected copy: a radius of 0 comes back as
// 0.01, a speed of -2 as 0.
NavMeshAgent::Settings NavMeshAgent::Usable() {
  bool bad = false;
  auto atLeast = [&bad](float value, float least) {
    if (std::isfinite(value) && value >= least) return value;
    bad = true;
    return least;
  };
  Settings s{atLeast(speed, 0),     atLeast(angularSpeed, 0), atLeast(acceleration, 0),
             atLeast(stoppingDistance, 0), atLeast(radius, 0.01f), atLeast(height, 0.01f)};
  if (bad && !settingsLogged_) {
    Log::Error("NavMeshAgent on " + object().name() +
               ": a setting is negative or not a number (speed " + std::to_string(speed) + ", angularSpeed " +
               std::to_string(angularSpeed) + ", acceleration " + std::to_string(acceleration) +
               ", stoppingDistance " + std::to_string(stoppingDistance) + ", radius " + std::to_string(radius) +
               ", height " + std::to_string(height) + "); the nearest usable value is used");
  }
  // Follows the present state, so a lasting bad value logs once, and one that returns after a
  // usable spell logs again.
  settingsLogged_ = bad;
  return s;
}

}  // namespace eng
