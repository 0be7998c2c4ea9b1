// The obstacles' side of NavigationWorld: what each carving obstacle cuts,
// and when a moved one is cut anew.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/navigation/detail/navigation_world_impl.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"

namespace eng {
namespace {

// Smaller changes than this (metres) in a frame do not count as a move.
constexpr float kStillTolerance = 0.001f;

// False for infinities as well as for values that are not a number.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Widened by the agent radius so that agents keep their bodies out of it, and
// reaching a step below its base so that it meets the mesh, which lies
// slightly above the ground.
bool detail::CutOf(const NavMeshObstacle& o, const NavBuildSettings& mesh, detail::CarveShape& out) {
  using Kind = detail::CarveShape::Kind;
  const Transform& t = o.transform();
  // A mirrored object has a negative scale; without the absolute value its sizes would turn
  // negative and be rejected below.
  const Vector3 scale = glm::abs(t.lossyScale());
  const Quaternion rotation = t.rotation();
  const Vector3 centre = t.TransformPoint(o.center);
  const float widen = mesh.agentRadius;
  const float below = mesh.maxClimb;
  if (o.shape == NavObstacleShape::Cylinder) {
    // The cut stays round, so the larger horizontal scale wins: radius 0.5 at scale (2, 1, 3)
    // becomes 1.5. The object's tilt is not considered for cylinders.
    const float r = o.radius * std::max(scale.x, scale.z);
    const float h = o.height * scale.y;
    if (!std::isfinite(r) || !std::isfinite(h) || r <= 0 || h <= 0 || !Finite(centre)) return false;
    out.kind = Kind::Cylinder;
    out.radius = r + widen;
    out.height = h + below;
    // Lowers the base and leaves the top where it was: centre height 1, h 2 and below 0.4 give a
    // base at -0.4 and, with height 2.4, a top at 2.
    out.position = {centre.x, centre.y - h * 0.5f - below, centre.z};
    return true;
  }
  const Vector3 half = o.size * 0.5f * scale;
  if (!Finite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0 || !Finite(centre)) return false;
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w)) {
    return false;
  }
  // Up to about 2.5 degrees of tilt counts as upright. A box turned upside down gives -1 and takes
  // the bounds path.
  if ((rotation * vec3::up).y > 0.999f) {
    const Vector3 f = rotation * vec3::forward;
    out.kind = Kind::OrientedBox;
    out.yaw = std::atan2(f.x, f.z);
    // Half the extra depth goes into the extent and half into the centre, so only the bottom
    // moves: centre 1 and half height 0.5 with below 0.4 span 0.1 to 1.5 instead of 0.5 to 1.5.
    out.halfExtents = {half.x + widen, half.y + below * 0.5f, half.z + widen};
    out.position = {centre.x, centre.y - below * 0.5f, centre.z};
    return true;
  }
  // Tilted: the tile cache turns boxes about the vertical only, so cut the upright bounds.
  Vector3 lo = centre, hi = centre;
  // The three bits of c pick the sign on each axis: c = 5 is +x, -y, +z.
  for (int c = 0; c < 8; ++c) {
    const Vector3 corner = centre + rotation * Vector3{(c & 1) ? half.x : -half.x, (c & 2) ? half.y : -half.y,
                                                       (c & 4) ? half.z : -half.z};
    lo = glm::min(lo, corner);
    hi = glm::max(hi, corner);
  }
  lo -= Vector3{widen, below, widen};
  hi += Vector3{widen, 0, widen};
  out.kind = Kind::Box;
  out.position = (lo + hi) * 0.5f;
  out.halfExtents = (hi - lo) * 0.5f;
  return true;
}

// Only registers the obstacle; its first cut is made by the next SyncObstacles.
void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
  if (obstacle.world_ == this) return;
  detail::NavigationState& st = *state_;
  obstacle.world_ = this;
  obstacle.slot_ = static_cast<int>(st.obstacles.size());
  obstacle.carveId_ = -1;
  obstacle.recarve_ = false;
  obstacle.stillFor_ = 0;
  st.obstacles.push_back(&obstacle);
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
  if (obstacle.world_ != this) return;
  detail::NavigationState& st = *state_;
  if (obstacle.carveId_ >= 0 && st.tiles) st.tiles->RemoveObstacle(obstacle.carveId_);
  obstacle.carveId_ = -1;
  obstacle.recarve_ = false;
  // The last obstacle fills the gap, so slot_ must follow it. When the removed one is itself the
  // last, this still works because its slot_ is cleared afterwards.
  NavMeshObstacle* last = st.obstacles.back();
  st.obstacles[static_cast<std::size_t>(obstacle.slot_)] = last;
  last->slot_ = obstacle.slot_;
  st.obstacles.pop_back();
  obstacle.world_ = nullptr;
  obstacle.slot_ = -1;
}

void NavigationWorld::SyncObstacles(float deltaTime) {
  detail::NavigationState& st = *state_;
  for (NavMeshObstacle* obstacle : st.obstacles) {
    NavMeshObstacle& o = *obstacle;
    detail::CarveShape cut;
    const bool usable = detail::CutOf(o, st.meshSettings, cut);
    if (o.carving) {
      if (!usable && !o.badLogged_) {
        Log::Error("NavMeshObstacle on " + o.object().name() +
                   ": its size, radius or height is not positive, or its shape or pose is not a number; "
                   "it does not carve");
      }
      // Remembers the state, so a bad shape is logged once and again only after it has been usable
      // in between.
      o.badLogged_ = !usable;
    }
    if (!o.carving || !usable || !st.tiles) {
      if (o.carveId_ >= 0 && st.tiles) st.tiles->RemoveObstacle(o.carveId_);
      o.carveId_ = -1;
      o.recarve_ = false;
      continue;
    }
    if (o.carveId_ < 0) {
      // A first cut is made at once, without waiting for the obstacle to stand still.
      o.carveId_ = st.tiles->AddObstacle(cut);
      o.carved_ = o.seen_ = cut;
      o.stillFor_ = 0;
      o.recarve_ = false;
      continue;
    }
    // seen_ changes only past the tolerance, so a slow creep adds up against it until it counts as
    // a move. The carve threshold is measured from carved_, the shape last cut.
    if (cut.FarFrom(o.seen_, kStillTolerance)) {
      o.seen_ = cut;
      o.stillFor_ = 0;
      if (cut.FarFrom(o.carved_, std::max(0.0f, o.carvingMoveThreshold))) o.recarve_ = true;
      continue;
    }
    if (!o.recarve_) continue;
    o.stillFor_ += deltaTime;
    // Time counts only in still frames after a large enough move, and a new move restarts it: with
    // 0.5 to wait and frames of 0.25, the second still frame cuts anew.
    if (o.stillFor_ >= o.carvingTimeToStationary) {
      // The old cut stays in the mesh until here, and its removal is queued ahead of the new one.
      st.tiles->RemoveObstacle(o.carveId_);
      o.carveId_ = st.tiles->AddObstacle(cut);
      o.carved_ = cut;
      o.recarve_ = false;
    }
  }
}

}  // namespace eng
