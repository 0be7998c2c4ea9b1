/*
 * Holds a sphere's centre and radius: a refused value leaves the old one in place, an accepted one
 * reports a shape change, and Describe packs both for building.
 */
#include "engine/physics/sphere_collider.h"

namespace eng {

void SphereCollider::SetCenter(const Vector3& center) {
  if (!AcceptCenter(center, "SphereCollider")) return;
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!AcceptLength(radius, "SphereCollider", "radius")) return;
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
