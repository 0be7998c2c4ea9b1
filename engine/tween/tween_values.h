// Interpolation without clamping, for every value kind a tween can drive:
// Back and Elastic eases overshoot, and the value must follow them.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace eng {

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
inline Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}
// Whole numbers round to the nearest, so a count-up shows every value on its way.
inline int LerpUnclamped(int a, int b, float t) {
  return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}

// Along the shortest way; exactly `a` at 0 and `b` at 1.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

}  // namespace eng
