// Path queries on the mesh: CalculatePath, SamplePosition, Raycast.
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/navigation/detail/navigation_world_impl.h"
#include "engine/navigation/navigation_world.h"

namespace eng {
namespace {

// Bounds the polygon lists of both CalculatePath and Raycast. A path needing more polygons is cut
// short, so its last polygon is not the destination's and the result is Partial.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxPathCorners = 256;
// A search box wider than this (metres) is cut to it: it would walk most of a map's tiles.
constexpr float kMaxSampleDistance = 1000.0f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
  // Cleared before any check, so every early false return leaves no corners from an earlier call.
  path.Clear();
  const detail::NavigationState& st = *state_;
  if (!Finite(from) || !Finite(to)) {
    Log::Error("Navigation: CalculatePath between points that are not numbers is refused");
    return false;
  }
  Vector3 start, end;
  dtPolyRef startRef, endRef;
  // Project also fails when there is no query object, so this check is what makes the st.query
  // calls below possible without a mesh.
  if (!st.Project(from, detail::kPlaceExtents, start, startRef) ||
      !st.Project(to, detail::kDestinationExtents, end, endRef)) {
    return false;
  }
  std::vector<dtPolyRef> polys(kMaxPathPolygons);
  int count = 0;
  const dtStatus status =
      st.query->findPath(startRef, endRef, &start.x, &end.x, &st.filter, polys.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return false;
  // findPath still succeeds when the goal cannot be reached, returning the way to the closest
  // polygon it found; only the last polygon tells the two cases apart.
  const bool complete = polys[static_cast<std::size_t>(count - 1)] == endRef;
  if (!complete) {
    // The nearest reachable point: on the last polygon the search got to.
    float nearest[3];
    if (dtStatusFailed(st.query->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], &end.x, nearest,
                                                    nullptr))) {
      return false;
    }
    // The corner search needs an end point inside the polygon list, so a partial path aims here
    // instead of at the unreachable destination.
    end = {nearest[0], nearest[1], nearest[2]};
  }
  std::vector<float> points(kMaxPathCorners * 3);
  int corners = 0;
  if (dtStatusFailed(st.query->findStraightPath(&start.x, &end.x, polys.data(), count, points.data(), nullptr,
                                                nullptr, &corners, kMaxPathCorners))) {
    return false;
  }
  path.corners.reserve(static_cast<std::size_t>(corners));
  // Corners are packed as x, y, z: corner 2 is read from points 6, 7 and 8.
  for (int i = 0; i < corners; ++i) {
    path.corners.push_back({points[static_cast<std::size_t>(i * 3)], points[static_cast<std::size_t>(i * 3 + 1)],
                            points[static_cast<std::size_t>(i * 3 + 2)]});
  }
  path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  return true;
}

bool NavigationWorld::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  hit.position = point;
  hit.distance = INFINITY;
  if (!Finite(point) || std::isnan(maxDistance)) {
    Log::Error("Navigation: SamplePosition with a value that is not a number is refused");
    return false;
  }
  if (maxDistance < 0) return false;
  // An infinite maxDistance passes the checks above and is cut here, so the search box stays
  // finite.
  const float reach = std::min(maxDistance, kMaxSampleDistance);
  const float extents[3] = {reach, reach, reach};
  Vector3 nearest;
  dtPolyRef ref;
  if (!state_->Project(point, extents, nearest, ref)) return false;
  const float distance = glm::length(nearest - point);
  // The search covers a box, not a sphere: with maxDistance 2, a point 2 away on both x and z is
  // found but lies about 2.83 off, so it is rejected.
  if (distance > maxDistance) return false;
  hit.position = nearest;
  hit.normal = vec3::up;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

bool NavigationWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  hit.position = from;
  const detail::NavigationState& st = *state_;
  if (!Finite(from) || !Finite(to)) {
    Log::Error("Navigation: Raycast between points that are not numbers is refused");
    // Refused input counts as blocked, so a caller never takes it for a clear way.
    hit.hit = true;
    return true;
  }
  Vector3 start;
  dtPolyRef startRef;
  if (!st.Project(from, detail::kPlaceExtents, start, startRef)) {
    hit.hit = true;  // off the mesh: stopped before it started
    return true;
  }
  dtPolyRef visited[kMaxPathPolygons];
  dtRaycastHit ray{};
  ray.path = visited;
  ray.maxPath = kMaxPathPolygons;
  if (dtStatusFailed(st.query->raycast(startRef, &start.x, &to.x, &st.filter, 0, &ray))) {
    hit.position = start;
    hit.hit = true;
    return true;
  }
  // Detour leaves t at FLT_MAX when no wall is met; otherwise t is the fraction of the way. From x
  // = 2 to x = 10 with t = 0.25, the stop is at x = 4.
  const bool blocked = ray.t <= 1.0f;
  Vector3 stop = blocked ? start + (to - start) * ray.t : to;
  // The ray runs in a straight line; put its end back on the surface it crossed.
  if (ray.pathCount > 0) {
    float height = stop.y;
    // The ray ignores height, so y comes from the last polygon crossed; if that lookup fails, the
    // straight-line y stays.
    if (dtStatusSucceed(st.query->getPolyHeight(visited[ray.pathCount - 1], &stop.x, &height))) stop.y = height;
  }
  hit.position = stop;
  hit.distance = glm::length(stop - start);
  hit.hit = blocked;
  if (blocked) hit.normal = {ray.hitNormal[0], ray.hitNormal[1], ray.hitNormal[2]};
  return blocked;
}

}  // namespace eng
