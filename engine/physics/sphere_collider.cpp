#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng {

void SphereCollider::SetCenter(const Vector3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    Log::Error(Label("SphereCollider") + ": a centre that is not a number is refused");
    return;
  }
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius <= 0) {
    Log::Error(Label("SphereCollider") + ": radius " + std::to_string(radius) + " is refused; it must be positive");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

detail::ShapeDesc SphereCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Sphere;
  d.center = center_;
  d.radius = radius_;
  return d;
}

}  // namespace eng
