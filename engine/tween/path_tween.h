// A move through a list of points at an even speed: the path starts where the
// object is when the tween starts and runs through every point in order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {

class Transform;

enum class PathType : std::uint8_t {
  Linear,      // straight lines between the points
  CatmullRom,  // a smooth curve through every point
};

namespace tween {

// World positions, or local ones with `local`. Eases that overshoot stop at the path's ends.
Tween Path(Transform& transform, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
           bool local = false);

}  // namespace tween
}  // namespace eng
