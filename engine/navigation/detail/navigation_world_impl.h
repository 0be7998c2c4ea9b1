// The inside of NavigationWorld: the tiled mesh, the query object and the
// crowd, and the registered agents, obstacles and geometry sources.
// Engine-internal; the crowd benchmark reaches the mesh through StateOf().
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/navigation/detail/nav_tile_mesh.h"
#include "engine/navigation/navigation_world.h"

namespace eng::detail {

struct QueryFree {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdFree {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Search boxes (half extents) for putting points on the mesh.
inline constexpr float kPlaceExtents[3] = {2.0f, 3.0f, 2.0f};        // agents and path starts
inline constexpr float kDestinationExtents[3] = {4.0f, 6.0f, 4.0f};  // destinations and path ends
inline constexpr float kRepairExtents[3] = {8.0f, 3.0f, 8.0f};       // agents whose ground was carved away

// Agents the first crowd of a mesh holds; a full crowd is made anew twice as large.
inline constexpr int kInitialCrowd = 128;

// The obstacle's cut in world space; false when its shape cannot carve (a
// size or radius that is not positive or not a number, a pose that is not a number).
bool CutOf(const NavMeshObstacle& obstacle, const NavBuildSettings& mesh, CarveShape& out);

// The crowd parameters an agent gets (the crowd benchmark's baseline uses them too).
dtCrowdAgentParams CrowdParams(float radius, float height, float acceleration, float maxSpeed);

struct NavigationState {
  NavBuildSettings settings;      // for the next scene build
  NavBuildSettings meshSettings;  // the current mesh was built with these
  std::unique_ptr<NavTileMesh> tiles;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  int crowdCapacity = 0;
  dtQueryFilter filter;
  std::uint32_t meshSerial = 1;  // grows with every mesh; agents placed on an older one are placed again

  // Registered while enabled on an active object; each knows its index here.
  std::vector<NavMeshAgent*> agents;
  std::vector<NavMeshObstacle*> obstacles;

  std::vector<std::pair<int, NavigationWorld::GeometrySource>> sources;
  int nextSourceId = 1;

  // The point on the mesh nearest to `point` inside the search box, or false.
  bool Project(const Vector3& point, const float* halfExtents, Vector3& onMesh, dtPolyRef& ref) const;
};

}  // namespace eng::detail
