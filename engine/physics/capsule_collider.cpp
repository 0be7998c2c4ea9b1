/*
 * Keeps a capsule's dimensions and axis: each setter validates first, leaves the old value on
 * refusal, and calls ShapeChanged once the new one is stored for Describe to report.
 */
#include "engine/physics/capsule_collider.h"

#include <string>

#include "engine/base/log.h"

namespace eng {

void CapsuleCollider::SetCenter(const Vector3& center) {
  if (!AcceptCenter(center, "CapsuleCollider")) return;
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!AcceptLength(radius, "CapsuleCollider", "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!AcceptLength(height, "CapsuleCollider", "height")) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  int value = static_cast<int>(axis);
  // A cast can put any int into Axis, and Describe passes the number on as the axis index.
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
