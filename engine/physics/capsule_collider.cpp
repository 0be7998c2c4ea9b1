#include "engine/physics/capsule_collider.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng {

void CapsuleCollider::SetCenter(const Vector3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    Log::Error(Label("CapsuleCollider") + ": a centre that is not a number is refused");
    return;
  }
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Error(Label("CapsuleCollider") + ": radius " + std::to_string(radius) + " is refused; it must be positive");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height) || height <= 0) {
    Log::Error(Label("CapsuleCollider") + ": height " + std::to_string(height) + " is refused; it must be positive");
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  int value = static_cast<int>(axis);
  if (value < 0 || value > 2) {
    Log::Error(Label("CapsuleCollider") + ": direction " + std::to_string(value) + " is not an axis; refused");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

detail::ShapeDesc CapsuleCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Capsule;
  d.center = center_;
  d.radius = radius_;
  d.height = height_;
  d.axis = static_cast<int>(direction_);
  return d;
}

}  // namespace eng
