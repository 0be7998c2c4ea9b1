#include "engine/physics/box_collider.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace eng {
namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
std::string Text(const Vector3& v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", v.x, v.y, v.z);
  return buffer;
}
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
  if (!Finite(center)) {
    Log::Error(Label("BoxCollider") + ": a centre that is not a number is refused");
    return;
  }
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  if (!Finite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) {
    Log::Error(Label("BoxCollider") + ": size " + Text(size) + " is refused; every side must be positive");
    return;
  }
  size_ = size;
  ShapeChanged();
}

detail::ShapeDesc BoxCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Box;
  d.center = center_;
  d.size = size_;
  return d;
}

}  // namespace eng
