// An agent on the navigation mesh: the crowd moves it towards its
// destination around walls, obstacles and other agents, and every frame it
// puts its object at its position on the mesh (at the mesh's height) and
// turns the object towards its velocity, at most angularSpeed degrees a
// second. Setting the object's position by any other means warps the agent
// there. A disabled agent (or one on an inactive object) leaves the crowd
// and drops its path; enabled again, it joins at its object's position.
//
// The settings below are plain fields, read every frame; a value that is not
// usable (negative, not a number) is replaced by the nearest usable one and
// logged once.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_types.h"

namespace eng {

class NavigationWorld;

class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;             // top speed, metres per second
  float angularSpeed = 120.0f;    // degrees per second the object turns towards the velocity
  float acceleration = 8.0f;      // metres per second squared, speeding up and braking
  float stoppingDistance = 0.0f;  // stops when the rest of the path is this short
  float radius = 0.5f;            // for avoiding other agents
  float height = 2.0f;
  bool isStopped = false;         // holds still at once and keeps the path; false moves on

  // Moves towards the point on the mesh nearest to `target`. False (logged)
  // for a point that is not a number, an agent that is not enabled, or a
  // point with no mesh near it; the current path then stays. While there is
  // no mesh the destination waits for one.
  bool SetDestination(const Vector3& target);
  // The destination as asked (the origin when there is none).
  Vector3 destination() const { return destination_; }
  void ResetPath();
  // Moves the agent (and its object) to the point on the mesh nearest to
  // `position`, keeping its destination. False (logged, nothing moves) when
  // there is no mesh near or the agent is not enabled.
  bool Warp(const Vector3& position);

  bool hasPath() const { return hasDestination_ && !pathPending_ && status_ != NavMeshPathStatus::Invalid; }
  // A destination was set and its first path is still being searched.
  bool pathPending() const { return hasDestination_ && pathPending_; }
  NavMeshPathStatus pathStatus() const { return hasDestination_ ? status_ : NavMeshPathStatus::Invalid; }
  // Along the path to its end (the nearest reachable point when the path is
  // partial); 0 without a destination.
  float remainingDistance() const { return hasDestination_ ? remaining_ : 0.0f; }
  Vector3 velocity() const { return velocity_; }
  // Whether the agent is in the crowd (its object is on or near the mesh).
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavigationWorld;

  struct Settings {
    float speed, angularSpeed, acceleration, stoppingDistance, radius, height;
  };
  // The fields, each made usable; logs the first unusable value.
  Settings Usable();
  void ClearPathState();
  // Out of the crowd (off the mesh, no mesh, ground carved away): still, and
  // a destination it has waits to be searched again once it is back.
  void LeftCrowd();

  Settings usable_{3.5f, 120.0f, 8.0f, 0.0f, 0.5f, 2.0f};  // as read this frame
  float stopAt_ = 0.05f;  // the remaining distance at which the agent has arrived

  NavigationWorld* world_ = nullptr;  // while registered
  int slot_ = -1;                     // index in the world's agent list
  int crowdIndex_ = -1;               // -1: not in the crowd

  bool hasDestination_ = false;
  bool pathPending_ = false;
  bool arrived_ = false;
  bool endVisible_ = false;  // the path's end is among the corners the crowd steers by
  Vector3 destination_{0, 0, 0};
  Vector3 target_{0, 0, 0};  // the destination's point on the mesh, as last asked of the crowd
  NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
  float remaining_ = 0;
  Vector3 velocity_{0, 0, 0};

  // What the agent last wrote to its transform, to tell other writers apart.
  Vector3 writtenPosition_{0, 0, 0};
  std::uint32_t writtenVersion_ = 0;
  // Where a placement last failed, so it is tried again only after a move or a new mesh.
  std::uint32_t placeVersion_ = 0;
  std::uint32_t placeSerial_ = 0;

  bool offMeshLogged_ = false;
  bool destinationLogged_ = false;
  bool settingsLogged_ = false;
};

}  // namespace eng
