// A capsule around `center` along one of the object's axes. `height` runs end
// to end, both caps included; a height below twice the radius leaves a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

enum class Axis : int { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);  // positive and finite, else refused and logged
  float height() const { return height_; }
  void SetHeight(float height);  // positive and finite, else refused and logged
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

 protected:
  detail::ShapeDesc Describe() const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace eng
