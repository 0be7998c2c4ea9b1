// Vectors, rotations and colours, and the helpers the game expects.
// Left-handed, y up, +z forward; angles in degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0, 1}; }
};

Color LerpColor(const Color& a, const Color& b, float t);  // t clamped to [0, 1]

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace vec3

inline constexpr Quaternion kIdentity{1, 0, 0, 0};

float Distance(const Vector3& a, const Vector3& b);
// Unsigned angle between two directions, 0 to 180 degrees (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to` around `axis`, -180 to 180 degrees.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float Lerp(float a, float b, float t);                        // t clamped
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);    // t clamped
float InverseLerp(float a, float b, float value);             // clamped
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
float Clamp01(float v);
float Repeat(float t, float length);
// Shortest difference between two angles in degrees, -180 to 180.
float DeltaAngle(float current, float target);
Vector3 Normalized(const Vector3& v);  // zero stays zero
float Magnitude(const Vector3& v);

// Rotation of `degrees` around `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation by Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);

}  // namespace eng
