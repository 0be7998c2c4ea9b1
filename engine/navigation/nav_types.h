// Results of navigation queries.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class NavMeshPathStatus {
  Complete,  // the path ends at the destination
  Partial,   // the destination cannot be reached: the path ends at the nearest reachable point
  Invalid,   // no path
};

struct NavMeshPath {
  std::vector<Vector3> corners;  // start, turning points, end; on the mesh
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
};

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 0, 0};  // Raycast: the normal of the edge that stopped the ray
  float distance = 0;
  bool hit = false;
};

}  // namespace eng
