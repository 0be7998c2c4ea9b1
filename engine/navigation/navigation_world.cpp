#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/navigation/detail/navigation_world_impl.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_static_colliders.h"

namespace eng {
namespace {

// Tiles rebuilt for carving per frame: a burst of obstacles (a level placing
// its crates) spreads over a few frames instead of stalling one.
constexpr int kMaxTileBuildsPerFrame = 16;
// Search nodes of the query object behind CalculatePath.
constexpr int kQueryNodes = 4096;

}  // namespace

namespace detail {

NavigationState& StateOf(NavigationWorld& world) { return *world.state_; }

dtCrowdAgentParams CrowdParams(float radius, float height, float acceleration, float maxSpeed) {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = radius * 12.0f;
  p.pathOptimizationRange = radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

bool NavigationState::Project(const Vector3& point, const float* halfExtents, Vector3& onMesh,
                              dtPolyRef& ref) const {
  ref = 0;
  // Detour turns coordinates into tile numbers by casting to int: a point
  // that is not a number (an object put at NaN) must not reach it.
  if (!query || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  float nearest[3];
  if (dtStatusFailed(query->findNearestPoly(&point.x, halfExtents, &filter, &ref, nearest)) || !ref) {
    ref = 0;
    return false;
  }
  onMesh = {nearest[0], nearest[1], nearest[2]};
  return true;
}

}  // namespace detail

NavigationWorld::NavigationWorld(Engine& engine)
    : EngineModule(engine), state_(std::make_unique<detail::NavigationState>()) {}

NavigationWorld::~NavigationWorld() {
  // Components outliving the world (they should not) must not call back into it.
  for (NavMeshAgent* agent : state_->agents) {
    agent->world_ = nullptr;
    agent->slot_ = -1;
    agent->crowdIndex_ = -1;
  }
  for (NavMeshObstacle* obstacle : state_->obstacles) {
    obstacle->world_ = nullptr;
    obstacle->slot_ = -1;
    obstacle->carveId_ = -1;
  }
}

const NavBuildSettings& NavigationWorld::buildSettings() const { return state_->settings; }

bool NavigationWorld::SetBuildSettings(const NavBuildSettings& settings) {
  if (std::string problem = settings.Problem(); !problem.empty()) {
    Log::Error("Navigation: build settings refused: " + problem);
    return false;
  }
  state_->settings = settings;
  return true;
}

bool NavigationWorld::BuildFromGeometry(const NavGeometry& geometry) {
  return BuildFromGeometry(geometry, state_->settings);
}

bool NavigationWorld::BuildFromGeometry(const NavGeometry& geometry, const NavBuildSettings& settings) {
  if (std::string problem = settings.Problem(); !problem.empty()) {
    Log::Error("Navigation: build settings refused: " + problem + "; the navigation mesh stays as it was");
    return false;
  }
  if (std::string problem = geometry.Problem(); !problem.empty()) {
    Log::Error("Navigation: geometry refused: " + problem + "; the navigation mesh stays as it was");
    return false;
  }
  std::unique_ptr<detail::NavTileMesh> tiles;
  if (geometry.empty()) {
    Log::Warning("Navigation: no walkable geometry; there is no navigation mesh");
  } else {
    detail::NavTileLayers layers = detail::BuildTileLayers(geometry.Flattened(), settings);
    if (!layers.error.empty()) {
      Log::Error("Navigation: " + layers.error + "; there is no navigation mesh");
    } else {
      std::string error;
      tiles = detail::NavTileMesh::Create(std::move(layers), settings, error);
      if (!tiles) Log::Warning("Navigation: " + error + "; there is no navigation mesh");
    }
  }
  const bool built = tiles != nullptr;
  state_->meshSettings = settings;
  state_->tiles = std::move(tiles);
  ReplaceMesh();
  if (built) {
    Log::Info("Navigation: built a mesh of " + std::to_string(state_->tiles->polygonCount()) + " polygons");
  }
  return built;
}

bool NavigationWorld::BuildForScene() {
  NavGeometry geometry = CollectSceneGeometry();
  if (geometry.empty()) {
    // Menus and other scenes without ground are normal: no warning.
    Log::Info("Navigation: the scene has no static walkable geometry; there is no navigation mesh");
    Clear();
    return false;
  }
  return BuildFromGeometry(geometry, state_->settings);
}

NavGeometry NavigationWorld::CollectSceneGeometry() const {
  NavGeometry geometry;
  detail::AddStaticColliders(engine(), state_->settings.layerMask, geometry);
  // A source may add or remove sources: walk a copy.
  auto sources = state_->sources;
  for (auto& entry : sources) {
    GeometrySource& source = entry.second;  // a named reference: clang 14 cannot capture a structured binding
    Guarded("navigation geometry source", [&] { source(engine(), geometry); });
  }
  return geometry;
}

int NavigationWorld::AddGeometrySource(GeometrySource source) {
  const int id = state_->nextSourceId++;
  state_->sources.emplace_back(id, std::move(source));
  return id;
}

void NavigationWorld::RemoveGeometrySource(int id) {
  std::erase_if(state_->sources, [id](const auto& entry) { return entry.first == id; });
}

void NavigationWorld::Clear() {
  state_->tiles.reset();
  ReplaceMesh();
}

void NavigationWorld::ReplaceMesh() {
  detail::NavigationState& st = *state_;
  ++st.meshSerial;
  // The old crowd and cuts go with the old mesh.
  st.crowd.reset();
  st.crowdCapacity = 0;
  st.query.reset();
  for (NavMeshAgent* agent : st.agents) agent->LeftCrowd();
  for (NavMeshObstacle* obstacle : st.obstacles) obstacle->carveId_ = -1;
  if (!st.tiles) return;

  st.query.reset(dtAllocNavMeshQuery());
  if (!st.query || dtStatusFailed(st.query->init(&st.tiles->mesh(), kQueryNodes))) {
    Log::Error("Navigation: the path query could not be made; there is no navigation mesh");
    st.query.reset();
    st.tiles.reset();
    return;
  }
  if (!MakeCrowd(std::max(detail::kInitialCrowd, static_cast<int>(st.agents.size()) * 2))) {
    st.query.reset();
    st.tiles.reset();
    return;
  }
  // Obstacles cut the new mesh before agents are put on it.
  SyncObstacles(0);
  st.tiles->Update(INT_MAX);
  for (NavMeshAgent* agent : st.agents) PlaceAgent(*agent, agent->transform().position());
}

bool NavigationWorld::hasMesh() const { return state_->tiles != nullptr; }

int NavigationWorld::polygonCount() const { return state_->tiles ? state_->tiles->polygonCount() : 0; }

bool NavigationWorld::obstaclesUpToDate() const {
  const detail::NavigationState& st = *state_;
  if (!st.tiles) return true;
  for (const NavMeshObstacle* obstacle : st.obstacles) {
    // One whose shape cannot carve never will (it is logged): nothing waits for it.
    detail::CarveShape cut;
    const bool cuts = obstacle->carving && detail::CutOf(*obstacle, st.meshSettings, cut);
    if (cuts != obstacle->isCarving() || obstacle->recarve_) return false;
  }
  return st.tiles->upToDate();
}

int NavigationWorld::agentCount() const { return static_cast<int>(state_->agents.size()); }

void NavigationWorld::OnAdvance(float deltaTime, float /*unscaledDeltaTime*/) {
  detail::NavigationState& st = *state_;
  if (!st.tiles) return;
  SyncObstacles(deltaTime);
  st.tiles->Update(kMaxTileBuildsPerFrame);
  SyncAgentsIn();
  // At time scale 0 nothing moves; warps above still apply.
  if (deltaTime <= 0 || st.agents.empty()) return;
  st.crowd->update(deltaTime, nullptr);
  SyncAgentsOut(deltaTime);
}

NavigationWorld& Navigation() { return Engine::Current().Module<NavigationWorld>(); }

}  // namespace eng
