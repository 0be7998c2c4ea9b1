// An upright capsule moved by game code rather than by forces: Move collides
// and slides along what it meets, climbs steps up to `stepOffset`, walks
// slopes up to `slopeLimit` degrees and is stopped by steeper ones as by a
// wall. It keeps `skinWidth` between its capsule and what it stands on or
// slides along, so a grounded controller hovers that much above the floor.
// It is a solid collider for rays, overlaps and triggers; it blocks other
// controllers, walks through triggers and dynamic bodies (which the world
// pushes out of it, no harder than their overlap asks), and honours the
// layer collision matrix. Setting the object's position teleports it.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class CharacterController final : public Collider {
 public:
  enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

  // Moves by `motion` (metres). A disabled controller, or one on an inactive
  // object, does not move and reports None.
  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (metres per second, its y ignored) for the current
  // deltaTime with gravity; returns isGrounded.
  bool SimpleMove(const Vector3& speed);

  // Whether the last move ended touching ground below.
  bool isGrounded() const { return (flags_ & Below) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The distance the last move covered over the deltaTime it ran in.
  Vector3 velocity() const { return velocity_; }

  float radius() const { return radius_; }
  void SetRadius(float radius);  // positive and finite
  float height() const { return height_; }
  void SetHeight(float height);  // positive and finite, end to end
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  float stepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset);  // zero or more
  float slopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);  // 0 to 180
  float skinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width);  // positive and finite

  // A controller is always solid: asking for a trigger is refused and logged.
  void SetIsTrigger(bool trigger) override;

 protected:
  detail::ShapeDesc Describe() const override;

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsWorldImpl;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Vector3 center_{0, 0, 0};
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  float skinWidth_ = 0.08f;
  CollisionFlags flags_ = None;
  Vector3 velocity_{0, 0, 0};
  float fallSpeed_ = 0;  // SimpleMove's gravity, metres per second downwards
};

}  // namespace eng
