// A sphere around `center`, in the object's space; the object's largest scale
// scales the radius.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider final : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  // A radius must be positive and finite; others are refused and logged.
  void SetRadius(float radius);

 protected:
  detail::ShapeDesc Describe() const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace eng
