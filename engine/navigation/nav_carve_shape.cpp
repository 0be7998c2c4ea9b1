/*
 * Tells whether two cuts differ enough to matter, and gives the upright box around one cut. The
 * comparison looks at the kind first, since the kind decides which of the size fields and the yaw
 * count at all.
 */
#include "engine/navigation/nav_carve_shape.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

constexpr float kSizeTolerance = 0.01f;          // metres
constexpr float kTurnTolerance = 0.0174533f;     // one degree

// The shorter way round between two yaws, in radians, with whole turns dropped: 6.2 and 0.1 are
// 6.1 apart, which folds to about 0.18.
float TurnBetween(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 6.2831853f);
  return std::min(d, 6.2831853f - d);
}

}  // namespace

bool CarveShape::FarFrom(const CarveShape& other, float moveThreshold) const {
  if (kind != other.kind) return true;
  if (glm::length(position - other.position) > moveThreshold) return true;
  if (kind == Kind::Cylinder) {
    return std::fabs(radius - other.radius) > kSizeTolerance || std::fabs(height - other.height) > kSizeTolerance;
  }
  const Vector3 d = glm::abs(halfExtents - other.halfExtents);
  if (std::max({d.x, d.y, d.z}) > kSizeTolerance) return true;
  // An upright box ignores its yaw, so a yaw that differs between two such boxes is no reason to
  // carve.
  return kind == Kind::OrientedBox && TurnBetween(yaw, other.yaw) > kTurnTolerance;
}

void CarveShape::Bounds(Vector3& lo, Vector3& hi) const {
  switch (kind) {
    case Kind::Cylinder:
      lo = {position.x - radius, position.y, position.z - radius};
      hi = {position.x + radius, position.y + height, position.z + radius};
      break;
    case Kind::Box:
      lo = position - halfExtents;
      hi = position + halfExtents;
      break;
    case Kind::OrientedBox: {
      // The tile cache's own bound for a turned box.
      const float r = 1.41f * std::max(halfExtents.x, halfExtents.z);
      lo = {position.x - r, position.y - halfExtents.y, position.z - r};
      hi = {position.x + r, position.y + halfExtents.y, position.z + r};
      break;
    }
  }
}

}  // namespace eng::detail
