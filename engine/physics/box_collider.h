// A box around `center` with full side lengths `size`, in the object's space.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  Vector3 size() const { return size_; }
  // Every side must be positive and finite; other sizes are refused and logged.
  void SetSize(const Vector3& size);

 protected:
  detail::ShapeDesc Describe() const override;

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

}  // namespace eng
