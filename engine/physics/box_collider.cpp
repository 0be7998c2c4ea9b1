/*
 * Stores a box's centre and size, rejects unusable values before they change anything, and calls
 * ShapeChanged after each accepted one; Describe supplies the current shape.
 */
#include "engine/physics/box_collider.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/physics/detail/bullet_convert.h"

namespace eng {
namespace {
std::string Text(const Vector3& v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%g, %g, %g)", v.x, v.y, v.z);
  return buffer;
}
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
  if (!AcceptCenter(center, "BoxCollider")) return;
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  // The finite check is needed for NaN, which would pass all three comparisons with zero.
  if (!detail::IsFinite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) {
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
