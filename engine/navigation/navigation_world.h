// The navigation of one engine, on Recast/Detour: a tiled navigation mesh
// with a tile cache (so carving obstacles can cut it), the crowd that moves
// every NavMeshAgent, and path queries. Made on first use through
// engine.Module<NavigationWorld>() (the first agent or obstacle does it).
//
// Building. BuildForScene() is the entry the scene module calls once a
// loaded scene's objects have woken (and before its loaded notification
// runs): it gathers the scene's static walkable geometry (see
// CollectSceneGeometry) and builds from it with buildSettings().
// BuildFromGeometry builds from plain data. A build replaces the mesh whole:
// agents are placed again at their objects' positions (keeping their
// destinations) and carving obstacles cut the new mesh before it returns.
// Geometry that cannot be built (an index out of range, a value that is not
// a number) is refused with a logged error and the current mesh stays;
// geometry with nothing walkable leaves no mesh (logged), and agents wait
// inert until a mesh exists.
//
// Each frame, in the advance phase (order 200, after animators): carving
// obstacles that were added, removed or have come to rest are cut into the
// mesh (a bounded number of tiles per frame), agents whose object was moved
// by something else are warped there, the crowd moves every agent, and each
// agent's object takes its position on the mesh and turns towards its
// velocity. At time scale 0 agents do not move.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_types.h"

namespace eng {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;

class NavigationWorld;

namespace detail {
struct NavigationState;
// The inside of a world, for engine code and benchmarks (navigation_world_impl.h).
NavigationState& StateOf(NavigationWorld& world);
}  // namespace detail

class NavigationWorld final : public EngineModule {
 public:
  // Adds static walkable geometry of the current scene to a scene build.
  using GeometrySource = std::function<void(Engine&, NavGeometry&)>;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;

  int order() const override { return 200; }
  void OnAdvance(float deltaTime, float unscaledDeltaTime) override;

  // The settings of BuildForScene() and of BuildFromGeometry without settings.
  const NavBuildSettings& buildSettings() const;
  // Settings that cannot be used are refused and logged; the old ones stay.
  bool SetBuildSettings(const NavBuildSettings& settings);

  bool BuildFromGeometry(const NavGeometry& geometry, const NavBuildSettings& settings);
  bool BuildFromGeometry(const NavGeometry& geometry);
  // Builds from CollectSceneGeometry() with buildSettings(). True when a mesh exists afterwards.
  bool BuildForScene();
  // The solid box and mesh colliders on active objects in buildSettings().layerMask
  // that no body moves (no Rigidbody) and whose object carries no NavMeshObstacle
  // (those carve instead), followed by what every geometry source adds.
  NavGeometry CollectSceneGeometry() const;
  int AddGeometrySource(GeometrySource source);
  void RemoveGeometrySource(int id);
  // Drops the mesh: agents wait inert, obstacles wait to carve the next one.
  void Clear();

  bool hasMesh() const;
  int polygonCount() const;
  // Whether every carving obstacle's cut is in the mesh.
  bool obstaclesUpToDate() const;
  int agentCount() const;

  // The path between the points nearest to `from` and `to` on the mesh:
  // true with a Complete or Partial path, false (path Invalid) when either
  // point is off the mesh or there is no mesh.
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;
  // The point on the mesh nearest to `point` within `maxDistance`.
  bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
  // Walks the mesh in a straight line from the point nearest to `from`
  // towards `to`: true when an edge stops it (`hit` holds where and the edge
  // normal; a `from` off the mesh stops at once), false when it gets there.
  bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  friend detail::NavigationState& detail::StateOf(NavigationWorld& world);

  // Agents (navigation_agents.cpp).
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  // Puts the agent in the crowd at the mesh point nearest to `at` within the
  // search box `halfExtents` (the placement box when null).
  bool PlaceAgent(NavMeshAgent& agent, const Vector3& at, const float* halfExtents = nullptr);
  void UnplaceAgent(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, const Vector3& target);
  bool WarpAgent(NavMeshAgent& agent, const Vector3& position);
  void ResetAgentPath(NavMeshAgent& agent);
  void RequestMove(NavMeshAgent& agent);
  void SyncAgentsIn();
  void SyncAgentsOut(float deltaTime);
  bool MakeCrowd(int capacity);
  bool GrowCrowd();

  // Obstacles (navigation_obstacles.cpp).
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  void SyncObstacles(float deltaTime);

  // After the tile mesh changed (or went): a new crowd, obstacles cut into
  // it, agents placed again at their objects' positions.
  void ReplaceMesh();

  std::unique_ptr<detail::NavigationState> state_;
};

// The navigation of the current engine.
NavigationWorld& Navigation();

}  // namespace eng
