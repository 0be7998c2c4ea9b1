/*
 * Implements the scalar, colour, vector and rotation helpers, taking degrees from callers and
 * converting to radians for the trigonometry. Interpolation clamps its fraction through Clamp01.
 * Direction inputs to AngleAxis and LookRotation pass through Normalized, whose zero result for
 * very short vectors makes both fall back to the identity. Euler and EulerAngles rely on the same
 * turn order and must change together.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kEpsilon = 1e-6f;
float Deg(float radians) { return glm::degrees(radians); }
float Rad(float degrees) { return glm::radians(degrees); }
// fmod keeps the sign, so -90 becomes 270 by the first correction. A tiny negative value plus 360
// can round to exactly 360, which the second one turns into 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Color LerpColor(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Magnitude(const Vector3& v) { return glm::length(v); }

Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > kEpsilon ? v / len : Vector3{0, 0, 0};
}

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return Deg(std::acos(c));
}

// From +z to +x around +y the cross product is +y, giving +90; the reverse gives -90. A zero dot
// product counts as positive.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float unsignedAngle = Angle(from, to);
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

// The ends may be in falling order: from 10 to 0, the value 2.5 gives 0.75. Nearly equal ends give
// 0 instead of a division by zero.
float InverseLerp(float a, float b, float value) {
  if (std::fabs(b - a) < kEpsilon) return 0;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 delta = target - current;
  float dist = glm::length(delta);
  if (dist <= maxDistanceDelta || dist < kEpsilon) return target;
  return current + delta / dist * maxDistanceDelta;
}

// floor rounds down for negatives too: -90 with length 360 gives 270. The clamp absorbs rounding
// at the ends.
float Repeat(float t, float length) {
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// From 350 to 10 the difference -340 repeats to 20; from 10 to 350 it is 340, then -20. A half
// turn stays +180.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  // The normalized axis has length 1 or 0, so 0.5 tells the two apart despite rounding.
  if (glm::dot(n, n) < 0.5f) return kIdentity;
  return glm::angleAxis(Rad(degrees), n);
}

Quaternion Euler(const Vector3& degrees) {
  return AngleAxis(degrees.y, vec3::up) * AngleAxis(degrees.x, vec3::right) *
         AngleAxis(degrees.z, vec3::forward);
}

Vector3 EulerAngles(const Quaternion& rotation) {
  Quaternion q = glm::normalize(rotation);
  Vector3 f = q * vec3::forward;
  Vector3 r = q * vec3::right;
  Vector3 u = q * vec3::up;
  // With the z, x, y order, the turned forward vector has y = -sin(x). asin keeps x within a
  // quarter turn of level, so Euler(100, 0, 0) reads back as about (80, 180, 180), the same
  // rotation.
  float x = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float y, z;
  if (std::cos(x) > 1e-4f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: the z turn folds into y.
    z = 0;
    y = std::atan2(-r.z, r.x);
  }
  return {Wrap360(Deg(x)), Wrap360(Deg(y)), Wrap360(Deg(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::dot(f, f) < 0.5f) return kIdentity;
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < kEpsilon) {
    // Forward parallel to up: pick any right vector perpendicular to forward.
    r = glm::cross(std::fabs(f.z) < 0.9f ? vec3::forward : vec3::right, f);
  }
  r = Normalized(r);
  // This cross order keeps the basis right, up, forward at determinant +1, which quat_cast needs.
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

// q and -q are the same rotation, hence the absolute value. Differences below about 0.16 degrees
// count as 0.
float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - kEpsilon ? 0.0f : Deg(std::acos(d) * 2.0f);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < kEpsilon) return to;
  // For 90 degrees apart and a limit of 30, this goes a third of the way.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace eng
