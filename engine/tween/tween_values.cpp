/*
 * Blends two rotations, returning either end unchanged and normalising what lies between or
 * beyond.
 */
#include "engine/tween/tween_values.h"

#include <glm/gtc/quaternion.hpp>

namespace eng {

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return glm::normalize(glm::slerp(a, b, t));
}

}  // namespace eng
