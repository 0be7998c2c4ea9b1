// A body for the colliders on its own object. Kinematic: the object's
// transform moves it (a teleport each time), and it takes part in collision
// callbacks. Dynamic: gravity and contacts move it, and after every physics
// step it writes its pose back to the transform; setting the transform moves
// it there and keeps its velocity. A dynamic body is driven by one collider,
// the first solid one on the object (the first trigger when there is none);
// the object's other colliders follow the transform. A mesh collider never
// drives a dynamic body.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

namespace detail {
struct PhysicsBody;
struct PhysicsWorldImpl;
}

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // metres per second squared, over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // positive and finite, else refused and logged
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);

  // A dynamic body's velocity; a kinematic body's measured over the last step.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& velocity);
  // Acts on a dynamic body only; a kinematic body or one without a collider ignores it.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  void Awake() override { woken_ = true; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::PhysicsWorldImpl;

  void Changed();
  std::string Label() const;

  detail::PhysicsBody* driver_ = nullptr;  // the world's body of the driving collider
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool woken_ = false;  // before its first wake no collider can use it
  Vector3 velocity_{0, 0, 0};         // held until a driver exists; measured when kinematic
  Vector3 angularVelocity_{0, 0, 0};  // held until a driver exists
};

}  // namespace eng
